// The program's help manager: help viewers register with it in order, and it hands each
// help request to them. A context request goes to the first viewer that understands it;
// the quit request soft-shuts-down every viewer. Viewers learn from it the window that owns
// help windows and the help file of the request being served.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace dornvale {

class HelpManager;

// What a viewer answers and does for the manager.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;

    virtual QString viewerName() const = 0;
    // How many help strings the viewer has for the keyword; 0 when it has none.
    virtual int understandsKeyword(const QString& keyword) = 0;
    virtual QStringList helpStrings(const QString& keyword) = 0;
    virtual bool canShowTableOfContents() = 0;
    virtual void showTableOfContents() = 0;
    virtual void showHelp(const QString& helpString) = 0;
    virtual bool understandsTopic(const QString& topic) = 0;
    virtual void displayTopic(const QString& topic) = 0;
    virtual bool understandsContext(int context, const QString& helpFile) = 0;
    virtual void displayHelpByContext(int context, const QString& helpFile) = 0;

    // Registration: first the manager, then the number it gives the viewer.
    virtual void registered(HelpManager* manager) = 0;
    virtual void notifyId(int id) = 0;
    // Close what the viewer shows; the viewer stays registered.
    virtual void softShutDown() = 0;
    // The manager goes away: close everything and forget the manager.
    virtual void shutDown() = 0;
};

// Chooses among several offers: a keyword's help strings, or the viewers that can show a
// table of contents. Both return an index into the list (-1: none).
class HelpSelector {
public:
    virtual ~HelpSelector() = default;
    virtual int selectKeyword(const QStringList& helpStrings) = 0;
    virtual int tableOfContents(const QStringList& viewerNames) = 0;
};

class HelpManager {
public:
    HelpManager() = default;
    ~HelpManager();
    HelpManager(const HelpManager&) = delete;
    HelpManager& operator=(const HelpManager&) = delete;

    // Appends the viewer and returns its number (never reused during the manager's life).
    int registerViewer(HelpViewer* viewer);
    void releaseViewer(int id);
    // The viewer that chooses among several offers (keywords, tables of contents).
    void setSelector(HelpSelector* selector) { selector_ = selector; }
    HelpSelector* selector() const { return selector_; }

    // The window that owns help windows, and the help file of the current request.
    void setOwnerWindow(QWidget* owner) { owner_ = owner; }
    QWidget* ownerWindow() const { return owner_; }
    QString helpFile() const { return helpFile_; }

    // Returns whether some viewer took the request.
    bool helpContext(int context, const QString& helpFile);
    // The application's quit request.
    void quit();

private:
    struct Entry {
        int id;
        HelpViewer* viewer;
    };
    QList<Entry> viewers_;
    int nextId_ = 1;
    HelpSelector* selector_ = nullptr;
    QPointer<QWidget> owner_;
    QString helpFile_;
};

}  // namespace dornvale
