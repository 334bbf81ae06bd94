// The help window: the contents tree, the keyword index and the full-text search beside the
// topic. Non-modal, titled with the topic it shows. Links between topics stay inside the
// window; every other link is handed to the desktop (the browser, the mail program).
#pragma once

#include <QMainWindow>
#include <QTextBrowser>
#include <QUrl>

class QHelpEngine;
class QLineEdit;
class QListView;
class QSortFilterProxyModel;
class QTabWidget;

namespace dornvale {

// Where the help window's frame goes on its first showing: `wanted` cut to the screen's
// available `area`, centred on `over` (the owner's frame, or the area), kept inside the area.
QRect HelpWindowFrame(const QSize& wanted, const QRect& area, const QRect& over);

// Shows the topics of the help file: loads "qthelp:" addresses from the help engine.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(QHelpEngine* engine, QWidget* parent);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void follow(const QUrl& link);
    QHelpEngine* engine_;
};

class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(QHelpEngine* engine);

    // Shows the window with the topic at `url` ("qthelp://namespace/folder/file.html").
    void showTopic(const QUrl& url);
    // Shows the window with the contents tab (and the first topic when none is shown yet).
    void showContents();
    // Shows the window with the index tab, looking for `keyword`.
    void showIndex(const QString& keyword);

    HelpBrowser* browser() const { return browser_; }
    QUrl currentTopic() const { return browser_->source(); }

private:
    void raiseShown();
    void ensureTopic();
    // Selects the contents entry of `topic`, when it has one.
    void syncContents(const QUrl& topic);
    void openIndexEntry(const QModelIndex& index);

    QHelpEngine* engine_;
    QTabWidget* tabs_;
    HelpBrowser* browser_;
    QLineEdit* indexFilter_;
    QListView* indexList_;
    QSortFilterProxyModel* indexProxy_;
    bool firstTopicWanted_ = false;
};

}  // namespace dornvale
