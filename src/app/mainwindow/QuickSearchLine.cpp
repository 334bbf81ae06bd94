#include "app/mainwindow/QuickSearchLine.h"

#include <QKeyEvent>

#include "app/Texts.h"
#include "search/QuickSearch.h"
#include "view/ResultList.h"

namespace dornvale {

QuickSearchLine::QuickSearchLine(ResultList& list, QWidget* parent)
    : QLineEdit(parent), list_(list) {
    setObjectName(QStringLiteral("QuickSearchEdit"));
    setPlaceholderText(QStringLiteral("Быстрый поиск (Ctrl+F)"));
    setAccessibleName(QStringLiteral("Быстрый поиск"));
    setToolTip(QStringLiteral("Слова для поиска в списке: фамилия, название, улица, телефон"));
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &QuickSearchLine::searchNow);
    // Every change of the text, typed or not (Esc), asks for a search.
    connect(this, &QLineEdit::textChanged, this, [this] { pending_.start(); });
}

QuickSearchLine::~QuickSearchLine() = default;

void QuickSearchLine::setDirectory(std::shared_ptr<const Directory> directory) {
    search_.reset();
    directory_ = std::move(directory);
    if (directory_) search_ = std::make_unique<QuickSearch>(*directory_);
}

void QuickSearchLine::clearQuietly() {
    const QSignalBlocker quiet(this);
    if (!text().isEmpty()) clear();  // an empty line is not drawn again
    pending_.stop();
}

void QuickSearchLine::searchNow() {
    if (!search_) return;
    // A list being built finishes first.
    if (!list_.ListReady()) {
        pending_.start();
        return;
    }
    search_->Run(list_.ActiveBase(), toCp1251(text()).view(), list_);
}

void QuickSearchLine::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (!text().isEmpty()) clear();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Whatever is still to be searched is searched before the grid takes over.
        if (pending_.isActive()) {
            pending_.stop();
            searchNow();
        }
        emit leaveToList();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void QuickSearchLine::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The table's search texts are composed before the first key, not on it.
    if (search_) search_->Prepare(list_.ActiveBase());
}

}  // namespace dornvale
