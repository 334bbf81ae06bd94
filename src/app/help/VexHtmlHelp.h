// The help viewer of the program: registered with the help manager, it turns the
// application's help requests into commands on the help control, always on the current help
// file, and only when that file is a compressed help file (".qch").
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "app/help/HelpControl.h"
#include "app/help/HelpManager.h"

namespace dornvale {

// The help file test: the text from the last "." of the name to its end is ".qch", case
// ignored. A name without "." fails.
bool HasHelpFileExtension(const QString& name);

// A topic keeps an extension ".htm" or ".html" (any case); any other topic gets `extension`
// appended: "intro" -> "intro.htm", "page.HTML" stays.
QString TopicFileName(const QString& topic, const QString& extension);

// The keyword of a help string "viewer: keyword": the text after the first ":" (all of it
// when there is none), trimmed.
QString KeywordOfHelpString(const QString& helpString);

class TVexHtmlHelpViewer final : public HelpViewer, public HelpSelector {
public:
    struct Environment {
        // The help control; none when the help engine cannot start (requests then do nothing).
        HelpControl* control = nullptr;
        // The application's current help file name.
        std::function<QString()> applicationHelpFile;
        // Writes the help file out when needed and returns the application's help file name.
        std::function<QString()> getHelpFile;
        // The folder of the program file, put in front of a help file name without a folder.
        QString programFolder;
    };

    explicit TVexHtmlHelpViewer(Environment environment);
    ~TVexHtmlHelpViewer() override;
    TVexHtmlHelpViewer(const TVexHtmlHelpViewer&) = delete;
    TVexHtmlHelpViewer& operator=(const TVexHtmlHelpViewer&) = delete;

    // The manager's help file of the current request, else the application's current help
    // file; the program's folder in front of a name without a folder.
    QString currentHelpFile() const;
    int viewerId() const { return ViewerID; }
    HelpManager* viewerManager() const { return ViewerManager; }

    // HelpViewer
    QString viewerName() const override { return ViewerName; }
    int understandsKeyword(const QString& keyword) override;
    QStringList helpStrings(const QString& keyword) override;
    bool canShowTableOfContents() override { return true; }
    void showTableOfContents() override;
    void showHelp(const QString& helpString) override;
    bool understandsTopic(const QString& topic) override;
    void displayTopic(const QString& topic) override;
    bool understandsContext(int context, const QString& helpFile) override;
    void displayHelpByContext(int context, const QString& helpFile) override;
    void registered(HelpManager* manager) override { ViewerManager = manager; }
    void notifyId(int id) override { ViewerID = id; }
    void softShutDown() override;
    void shutDown() override;

    // HelpSelector
    int selectKeyword(const QStringList& helpStrings) override;
    int tableOfContents(const QStringList& viewerNames) override;

    static inline const QString ViewerName = QStringLiteral("VexHtmlHelp");
    static inline const QString DefaultExt = QStringLiteral(".htm");

private:
    void send(HelpCommand command, const QString& file, const QVariant& data);

    Environment env_;
    HelpControl* HtmlHelpProc;
    HelpManager* ViewerManager = nullptr;
    int ViewerID = 0;
};

}  // namespace dornvale
