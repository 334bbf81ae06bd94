/*
 * Builds the help window around one help engine. The engine's contents widget, an index list
 * filtered by the typed prefix and the engine's search widgets sit in tabs to the left of a
 * browser that reads "qthelp" addresses from the engine. Choosing a topic in the contents, the
 * index or the search results ends in showTopic, which ignores book entries without a file. The
 * browser's sourceChanged signal keeps the title and the contents selection in step. When contents
 * or the index are asked for before anything is shown, the first contents topic is loaded, if need
 * be after the contents are read.
 */
#include "app/help/HelpWindow.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace dornvale {

namespace {

// The scheme of addresses the help engine serves; a link with any other scheme leaves the window.
const QString kHelpScheme = QStringLiteral("qthelp");

// The keyword index without the help file's context identifiers (keywords with an empty
// name), narrowed to the entries that begin with the typed text.
class IndexFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Surrounding spaces are dropped, and the list is refiltered at once so it follows each
    // keystroke.
    void setPrefix(const QString& prefix) {
        prefix_ = prefix.trimmed();
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        // Only column 0 is looked at; an empty prefix accepts every named entry, since every
        // string starts with an empty one.
        const QString name = sourceModel()->index(row, 0, parent).data().toString();
        return !name.isEmpty() && name.startsWith(prefix_, Qt::CaseInsensitive);
    }

private:
    QString prefix_;
};

// A contents entry that is only a book has an address without a file.
bool IsTopic(const QUrl& url) {
    return url.scheme() == kHelpScheme && !url.fileName().isEmpty();
}

}  // namespace

HelpBrowser::HelpBrowser(QHelpEngine* engine, QWidget* parent)
    : QTextBrowser(parent), engine_(engine) {
    setObjectName(QStringLiteral("helpBrowser"));
    // QTextBrowser does not follow links itself; follow decides where each one goes.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::follow);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // Help pages and the pictures and style sheets they use all come from the engine; other
    // schemes use the base loader.
    if (name.scheme() == kHelpScheme) return engine_->fileData(name);
    return QTextBrowser::loadResource(type, name);
}

void HelpBrowser::follow(const QUrl& link) {
    // Relative links are resolved against the shown page, so "next.htm" on a qthelp page stays a
    // qthelp address.
    const QUrl url = source().resolved(link);
    if (url.scheme() == kHelpScheme) {
        // A help address without a file is dropped rather than handed to the desktop.
        if (IsTopic(url)) setSource(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

QRect HelpWindowFrame(const QSize& wanted, const QRect& area, const QRect& over) {
    // The frame never exceeds the area: a wish of 1000x900 on a 1280x720 area becomes 1000x720.
    QRect frame(QPoint(), wanted.boundedTo(area.size()));
    frame.moveCenter(over.center());
    // The upper bound is the last left edge at which the frame still ends at area.right(): for an
    // 860-wide frame in an area spanning x 0 to 1279 it is 420, so a frame centred further right
    // is pulled back to x 420.
    frame.moveLeft(qBound(area.left(), frame.left(), area.right() - frame.width() + 1));
    frame.moveTop(qBound(area.top(), frame.top(), area.bottom() - frame.height() + 1));
    return frame;
}

HelpWindow::HelpWindow(QHelpEngine* engine) : engine_(engine) {
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing help must not end the program, even when it is the last window shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    // A window with an owner (a dialog to the window system, so that it stays above the
    // owner) that can be maximized. No minimize button: window managers minimize an owned
    // window together with its owner.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Справка"));
    resize(860, 600);

    browser_ = new HelpBrowser(engine, this);

    auto* contents = engine->contentWidget();
    contents->setObjectName(QStringLiteral("helpContents"));
    contents->setHeaderHidden(true);
    // One click on an entry opens it (activation, a double click or Enter, too).
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::showTopic);
    // The single click is added here; a book entry's address has no file, and showTopic drops it.
    connect(contents, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (QHelpContentItem* item = engine_->contentModel()->contentItemAt(index))
            showTopic(item->url());
    });
    // The contents are read in the background: only now can they be expanded and searched for the
    // shown topic, and a first topic asked for earlier be loaded.
    connect(engine->contentModel(), &QHelpContentModel::contentsCreated, this, [this, contents] {
        contents->expandAll();
        syncContents(browser_->source());
        if (firstTopicWanted_) ensureTopic();
    });

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    auto* indexLabel = new QLabel(QStringLiteral("Искать:"), indexPage);
    indexFilter_ = new QLineEdit(indexPage);
    indexFilter_->setObjectName(QStringLiteral("helpIndexFilter"));
    indexLabel->setBuddy(indexFilter_);
    // The proxy is owned by the window, not by the index page.
    indexProxy_ = new IndexFilter(this);
    indexProxy_->setSourceModel(engine->indexModel());
    indexList_ = new QListView(indexPage);
    indexList_->setObjectName(QStringLiteral("helpIndex"));
    indexList_->setModel(indexProxy_);
    indexList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    indexLayout->addWidget(indexLabel);
    indexLayout->addWidget(indexFilter_);
    indexLayout->addWidget(indexList_);
    // The first entry that begins with the typed text is the current one, also when the
    // index is read after the text was typed.
    const auto filterIndex = [this] {
        static_cast<IndexFilter*>(indexProxy_)->setPrefix(indexFilter_->text());
        indexList_->setCurrentIndex(indexProxy_->index(0, 0));
    };
    connect(indexFilter_, &QLineEdit::textChanged, this, filterIndex);
    // Refiltering when the index arrives keeps a keyword set by showIndex before the index was
    // read from leaving an empty selection.
    connect(engine->indexModel(), &QHelpIndexModel::indexCreated, this, filterIndex);
    connect(indexFilter_, &QLineEdit::returnPressed, this, [this] {
        const QModelIndex current = indexList_->currentIndex();
        // Enter with no current row falls back to the first entry; on an empty list that index is
        // invalid and openIndexEntry does nothing.
        openIndexEntry(current.isValid() ? current : indexProxy_->index(0, 0));
    });
    connect(indexList_, &QListView::activated, this, &HelpWindow::openIndexEntry);

    QHelpSearchEngine* search = engine->searchEngine();
    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    QHelpSearchQueryWidget* query = search->queryWidget();
    query->setObjectName(QStringLiteral("helpSearchQuery"));
    QHelpSearchResultWidget* results = search->resultWidget();
    results->setObjectName(QStringLiteral("helpSearchResults"));
    searchLayout->addWidget(query);
    searchLayout->addWidget(results, 1);
    connect(query, &QHelpSearchQueryWidget::search, search,
            [search, query] { search->search(query->searchInput()); });
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::showTopic);
    // The query is disabled while the engine builds its search index and enabled again when it is
    // done.
    connect(search, &QHelpSearchEngine::indexingStarted, query,
            [query] { query->setEnabled(false); });
    connect(search, &QHelpSearchEngine::indexingFinished, query,
            [query] { query->setEnabled(true); });

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("helpTabs"));
    tabs_->addTab(contents, QStringLiteral("Содержание"));
    tabs_->addTab(indexPage, QStringLiteral("Указатель"));
    tabs_->addTab(searchPage, QStringLiteral("Поиск"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    // 250 plus 610 is the 860-pixel width the window is resized to.
    splitter->setSizes({250, 610});
    setCentralWidget(splitter);

    auto* bar = addToolBar(QStringLiteral("Переходы"));
    bar->setObjectName(QStringLiteral("helpToolBar"));
    bar->setMovable(false);
    QAction* back = bar->addAction(QStringLiteral("Назад"), browser_, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    // Both start disabled; the browser's availability signals enable them once there is history.
    back->setEnabled(false);
    QAction* forward = bar->addAction(QStringLiteral("Вперёд"), browser_, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    // The browser tells the new address before its source() has it.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        const QString title = browser_->documentTitle();
        // A page without a title gets the default title back.
        setWindowTitle(title.isEmpty() ? QStringLiteral("Справка") : title);
        syncContents(url);
    });
}

void HelpWindow::showTopic(const QUrl& url) {
    if (!IsTopic(url)) return;
    // An explicit topic cancels a pending first topic, so the arrival of the contents does not
    // replace it.
    firstTopicWanted_ = false;
    browser_->setSource(url);
    raiseShown();
}

void HelpWindow::showContents() {
    tabs_->setCurrentIndex(0);
    ensureTopic();
    raiseShown();
}

void HelpWindow::showIndex(const QString& keyword) {
    tabs_->setCurrentIndex(1);
    indexFilter_->setText(keyword);
    indexFilter_->setFocus();
    ensureTopic();
    raiseShown();
}

void HelpWindow::ensureTopic() {
    // A topic already shown is kept.
    if (!browser_->source().isEmpty()) return;
    // The first topic of the contents, once they are read.
    QHelpContentModel* model = engine_->contentModel();
    // While the contents are being read, or when they are empty, the wish is left for the
    // contentsCreated handler.
    firstTopicWanted_ = model->isCreatingContents() || model->rowCount() == 0;
    if (firstTopicWanted_) return;
    // Row 0 at the top level is the first entry of the tree.
    if (QHelpContentItem* first = model->contentItemAt(model->index(0, 0)))
        browser_->setSource(first->url());
}

void HelpWindow::raiseShown() {
    // Only the minimized bit is cleared, so a maximized window stays maximized.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    // Raising and activating bring an already open window to the front when help is asked for
    // again.
    activateWindow();
}

void HelpWindow::syncContents(const QUrl& topic) {
    QHelpContentWidget* contents = engine_->contentWidget();
    // A page outside the contents has no entry, and the selection is left as it was.
    const QModelIndex at = contents->indexOf(topic);
    if (!at.isValid()) return;
    contents->setCurrentIndex(at);
    contents->scrollTo(at);
}

void HelpWindow::openIndexEntry(const QModelIndex& index) {
    if (!index.isValid()) return;
    // The entry's text is looked up again in the engine: of several documents the first one is
    // shown, and a keyword with none shows nothing.
    const QList<QHelpLink> links = engine_->documentsForKeyword(index.data().toString());
    if (!links.isEmpty()) showTopic(links.first().url);
}

}  // namespace dornvale
