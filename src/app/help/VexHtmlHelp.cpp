/*
 * Holds the string helpers and the help viewer that acts for the help manager. Each display
 * request finds its help file through currentHelpFile, checks for the ".qch" ending and goes
 * through send to the help control, with the manager's owner window; requests on any other file do
 * nothing. The viewer also serves as the manager's selector and prefers its own offers. It learns
 * its manager and number through registered and notifyId, and releases itself on destruction
 * unless shutDown has already cut it loose.
 */
#include "app/help/VexHtmlHelp.h"

namespace dornvale {

bool HasHelpFileExtension(const QString& name) {
    // Only the last dot counts: "help.qch" passes, while "help.qch.bak" and "help" fail.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) return false;
    return QStringView(name).mid(dot).compare(u".qch", Qt::CaseInsensitive) == 0;
}

QString TopicFileName(const QString& topic, const QString& extension) {
    // The extension is what follows the last "." of the last path element.
    const qsizetype dot = topic.lastIndexOf(u'.');
    const qsizetype slash = topic.lastIndexOf(u'/');
    // A dot before the last slash belongs to a folder: "doc.v2/intro" has no extension and becomes
    // "doc.v2/intro.htm".
    const QString ext = dot > slash ? topic.mid(dot).toLower() : QString();
    if (ext == u".htm" || ext == u".html") return topic;
    return topic + extension;
}

QString KeywordOfHelpString(const QString& helpString) {
    const qsizetype colon = helpString.indexOf(u':');
    // "VexHtmlHelp: Search " gives "Search", and "a:b:c" gives "b:c".
    return (colon < 0 ? helpString : helpString.mid(colon + 1)).trimmed();
}

TVexHtmlHelpViewer::TVexHtmlHelpViewer(Environment environment)
    : env_(std::move(environment)), HtmlHelpProc(env_.control) {}

TVexHtmlHelpViewer::~TVexHtmlHelpViewer() {
    // shutDown clears the manager, so a viewer whose manager has gone does not call it.
    if (ViewerManager) ViewerManager->releaseViewer(ViewerID);
    ViewerManager = nullptr;
}

QString TVexHtmlHelpViewer::currentHelpFile() const {
    QString file = ViewerManager ? ViewerManager->helpFile() : QString();
    if (file.isEmpty() && env_.applicationHelpFile) file = env_.applicationHelpFile();
    // "help.qch" becomes programFolder + "/help.qch"; a name that already contains a slash is kept
    // as it is.
    if (!file.isEmpty() && !file.contains(u'/')) file = env_.programFolder + u'/' + file;
    return file;
}

void TVexHtmlHelpViewer::send(HelpCommand command, const QString& file, const QVariant& data) {
    // Without a control every request is dropped.
    if (!HtmlHelpProc) return;
    if (command == HelpCommand::CloseAll) {
        // Closing all help windows needs neither an owner window nor a file.
        HtmlHelpProc->htmlHelp(nullptr, QString(), command, QVariant());
        return;
    }
    HtmlHelpProc->htmlHelp(ViewerManager ? ViewerManager->ownerWindow() : nullptr, file, command,
                           data);
}

int TVexHtmlHelpViewer::understandsKeyword(const QString&) {
    // One help string at most, whatever the keyword.
    return HasHelpFileExtension(currentHelpFile()) ? 1 : 0;
}

QStringList TVexHtmlHelpViewer::helpStrings(const QString& keyword) {
    // For "Search" this gives "VexHtmlHelp: Search", the form that KeywordOfHelpString and
    // selectKeyword read back.
    return {ViewerName + u": " + keyword};
}

void TVexHtmlHelpViewer::showTableOfContents() {
    const QString file = currentHelpFile();
    if (HasHelpFileExtension(file)) send(HelpCommand::DisplayToc, file, 0);
}

void TVexHtmlHelpViewer::showHelp(const QString& helpString) {
    const QString file = currentHelpFile();
    if (HasHelpFileExtension(file))
        send(HelpCommand::DisplayIndex, file, KeywordOfHelpString(helpString));
}

bool TVexHtmlHelpViewer::understandsTopic(const QString&) {
    return HasHelpFileExtension(currentHelpFile());
}

void TVexHtmlHelpViewer::displayTopic(const QString& topic) {
    const QString file = currentHelpFile();
    if (!HasHelpFileExtension(file)) return;
    // The address is the help file, "::/" and the topic file: "intro" on "/p/help.qch" gives
    // "/p/help.qch::/intro.htm".
    send(HelpCommand::DisplayTopic, file + u"::/" + TopicFileName(topic, DefaultExt), 0);
}

// getHelpFile may write the help file out, so this question can create the file that
// displayHelpByContext then reads.
bool TVexHtmlHelpViewer::understandsContext(int, const QString&) {
    // The file name of the request is not used: the program has one help file.
    return HasHelpFileExtension(env_.getHelpFile ? env_.getHelpFile() : QString());
}

void TVexHtmlHelpViewer::displayHelpByContext(int context, const QString&) {
    const QString file = currentHelpFile();
    if (HasHelpFileExtension(file)) send(HelpCommand::HelpContext, file, context);
}

void TVexHtmlHelpViewer::softShutDown() {
    send(HelpCommand::CloseAll, QString(), QVariant());
}

void TVexHtmlHelpViewer::shutDown() {
    softShutDown();
    ViewerManager = nullptr;
}

int TVexHtmlHelpViewer::selectKeyword(const QStringList& helpStrings) {
    for (qsizetype i = 0; i < helpStrings.size(); ++i) {
        const QString& s = helpStrings[i];
        const qsizetype colon = s.indexOf(u':');
        // The text before the first colon (all of it when there is none) must equal the viewer
        // name: in {"Other: x", "VexHtmlHelp: x"} index 1 is chosen.
        if ((colon < 0 ? QStringView(s) : QStringView(s).left(colon)) == ViewerName)
            return static_cast<int>(i);
    }
    // Without an offer of its own the first one is taken, even when the list is empty.
    return 0;
}

int TVexHtmlHelpViewer::tableOfContents(const QStringList& viewerNames) {
    // This is -1 when this viewer's name is not offered.
    return static_cast<int>(viewerNames.indexOf(ViewerName));
}

}  // namespace dornvale
