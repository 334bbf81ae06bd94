// A ListView that records every effect as one line, in order, for tests.
#pragma once

#include <string>
#include <vector>

#include "view/ResultList.h"

namespace dornvale::test {

// Each override appends a line to `log` instead of drawing, so a test compares the calls and their
// order as a list of strings. For example, widths 40 and 120 give "columns 40 120".
class RecordingView : public ListView {
public:
    void listAboutToChange() override { log.push_back("aboutToChange"); }
    void hideBalloon() override { log.push_back("hideBalloon"); }
    void columnsLaidOut(std::span<const std::int16_t> widths) override {
        std::string line = "columns";
        for (std::int16_t w : widths) line += " " + std::to_string(w);
        log.push_back(line);
    }
    void statusTextChanged(std::string_view t) override { log.push_back("info " + std::string(t)); }
    void countTextChanged(std::string_view t) override { log.push_back("count " + std::string(t)); }
    void rowCountChanged(int n) override { log.push_back("rows " + std::to_string(n)); }
    void listChanged() override { log.push_back("changed"); }

    // Public, so that tests read the calls directly.
    std::vector<std::string> log;
};

}  // namespace dornvale::test
