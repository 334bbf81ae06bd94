// A ListView that records every effect as one line, in order, for tests.
#pragma once

#include <string>
#include <vector>

#include "view/ResultList.h"

namespace dornvale::test {

class RecordingView : public ListView {
public:
    void hideTrayMessage() override { log.push_back("hideTrayMessage"); }
    void setColumnCount(int n) override { log.push_back("columns " + std::to_string(n)); }
    void setColumnWidth(int c, int w) override {
        log.push_back("width " + std::to_string(c) + " " + std::to_string(w));
    }
    void setInfoText(std::string_view t) override { log.push_back("info " + std::string(t)); }
    void setCountText(std::string_view t) override { log.push_back("count " + std::string(t)); }
    void setRowCount(int n) override { log.push_back("rows " + std::to_string(n)); }
    void repaint() override { log.push_back("repaint"); }

    std::vector<std::string> log;
};

}  // namespace dornvale::test
