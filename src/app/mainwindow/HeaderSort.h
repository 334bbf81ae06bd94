// Sorting the grid's list by a click on a column header: the first click on a column sorts
// it ascending, the next one reverses it; the header shows an arrow on the sorted column.
// Every new list comes in record order, without an arrow.
#pragma once

#include <QObject>
#include <memory>

class QTableView;

namespace dornvale {

struct Directory;
class ListSorter;
class ResultList;

class HeaderSort : public QObject {
    Q_OBJECT
public:
    // `list` is the grid's list; both must outlive this.
    HeaderSort(QTableView& grid, ResultList& list);
    ~HeaderSort() override;

    // Until a directory is set, clicks sort nothing.
    void setDirectory(std::shared_ptr<const Directory> directory);

    // A click on column `column`'s header.
    void sortByClick(int column);
    // The header's arrow as the list stands: none for a list in record order.
    void showOrder();

private:
    QTableView& grid_;
    ResultList& list_;
    std::shared_ptr<const Directory> directory_;
    std::unique_ptr<ListSorter> sorter_;
};

}  // namespace dornvale
