#include "app/mainwindow/HeaderSort.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include "view/ListSort.h"
#include "view/ResultList.h"

namespace dornvale {

HeaderSort::HeaderSort(QTableView& grid, ResultList& list)
    : QObject(&grid), grid_(grid), list_(list) {
    QHeaderView* header = grid_.horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, &HeaderSort::sortByClick);
}

HeaderSort::~HeaderSort() = default;

void HeaderSort::setDirectory(std::shared_ptr<const Directory> directory) {
    sorter_.reset();
    directory_ = std::move(directory);
    if (directory_) sorter_ = std::make_unique<ListSorter>(*directory_);
}

void HeaderSort::sortByClick(int column) {
    // Not under a modal window, and not while a list is built.
    if (sorter_ && !QApplication::activeModalWidget()) {
        // The first sort of a column works out its order over the whole table.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        sorter_->SortByClick(list_, column);
        QApplication::restoreOverrideCursor();
    }
    // The header flips its own arrow on a click; the list's order decides.
    showOrder();
}

void HeaderSort::showOrder() {
    QHeaderView* header = grid_.horizontalHeader();
    const QSignalBlocker quiet(header);
    if (list_.SortColumn() < 0)
        header->setSortIndicator(-1, Qt::AscendingOrder);
    else
        header->setSortIndicator(list_.SortColumn(),
                                 list_.SortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

}  // namespace dornvale
