// The help control: the one call through which the help viewer drives the help window. A
// command names a help file (for a topic: the file, "::/" and the topic, joined) and carries
// one datum: the context number, the keyword of the index, or nothing.
#pragma once

#include <QString>
#include <QVariant>

class QWidget;

namespace dornvale {

enum class HelpCommand {
    DisplayTopic = 0,  // file "::/" topic; data none
    DisplayToc = 1,    // data none
    DisplayIndex = 2,  // data: the keyword (QString)
    HelpContext = 15,  // data: the context number (int)
    CloseAll = 18,     // no owner, no file: closes every help window the program opened
};

class HelpControl {
public:
    virtual ~HelpControl() = default;
    // Results are not reported: a file that cannot be opened or a context that is not in it
    // opens nothing.
    virtual void htmlHelp(QWidget* owner, const QString& file, HelpCommand command,
                          const QVariant& data) = 0;
};

}  // namespace dornvale
