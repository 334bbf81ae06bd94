/*
 * Turns the result list's notices into Qt's model protocol. listAboutToChange opens one model
 * reset and signals changeStarted. listChanged closes that reset through completeList, unless a
 * batch is open; then the last endBatch closes it. Cell and caption texts are built anew on each
 * data() and headerData() call, from the list, the directory and the phone-separator flag. A
 * reorder is reported as a layout change, and each persistent index is moved to the row its record
 * landed on.
 */
#include "app/mainwindow/ResultModel.h"

#include <unordered_map>

#include "app/Texts.h"
#include "view/CellText.h"
#include "view/Columns.h"

namespace dornvale {

ResultModel::ResultModel(const ResultList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

void ResultModel::setDirectory(std::shared_ptr<const Directory> directory) {
    beginResetModel();
    directory_ = std::move(directory);
    endResetModel();
}

void ResultModel::setPhoneSeparators(bool on) {
    if (on == phoneSeparators_) return;
    phoneSeparators_ = on;
    // Only column 1 depends on the separators, so only that column is reported, for every row.
    // With no rows the range would end at row -1, hence the guard.
    if (rowCount() > 0) emit dataChanged(index(0, 1), index(rowCount() - 1, 1), {Qt::DisplayRole});
}

void ResultModel::listAboutToChange() {
    // A second notice while a reset is open, such as a later list of a batch, does nothing. So
    // beginResetModel is never nested, and one endResetModel matches it.
    if (resetting_) return;
    resetting_ = true;
    emit changeStarted();
    beginResetModel();
}

void ResultModel::hideBalloon() {
    emit listStarted();
}

void ResultModel::columnsLaidOut(std::span<const std::int16_t> defaultWidths) {
    defaultWidths_.assign(defaultWidths.begin(), defaultWidths.end());
}

void ResultModel::statusTextChanged(std::string_view text) {
    emit statusChanged(utf8ToQString(text));
}

void ResultModel::countTextChanged(std::string_view text) {
    emit countChanged(utf8ToQString(text));
}

void ResultModel::rowCountChanged(int) {}  // rowCount() reads it from the list

void ResultModel::listChanged() {
    // Inside a batch the completion is only remembered; endBatch carries it out once.
    if (batches_ > 0) {
        completionWaits_ = true;
        return;
    }
    completeList();
}

void ResultModel::endBatch() {
    // Returns with no batch open, with an outer batch still open after the decrement, or with no
    // list completed meanwhile. Example: with two nested batches, the first endBatch takes
    // batches_ from 2 to 1 and returns; the second takes it to 0 and completes.
    if (batches_ == 0 || --batches_ > 0 || !completionWaits_) return;
    completionWaits_ = false;
    completeList();
}

void ResultModel::completeList() {
    // endResetModel is called only if a reset was opened, so a listChanged with no
    // listAboutToChange before it still emits listCompleted.
    if (resetting_) {
        resetting_ = false;
        endResetModel();
    }
    emit listCompleted();
}

void ResultModel::rowsAboutToBeReordered() {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Each persistent index is paired, by position, with its record number, read before the rows
    // move.
    movingIndexes_ = persistentIndexList();
    movingRecords_.clear();
    for (const QModelIndex& index : movingIndexes_)
        movingRecords_.push_back(list_.recordAt(index.row()));
}

void ResultModel::rowsReordered() {
    // One pass over the list finds the new rows of the few records that are followed.
    std::unordered_map<std::int32_t, int> rowOf;
    for (std::int32_t record : movingRecords_)
        if (record >= 0) rowOf.emplace(record, -1);
    auto left = rowOf.size();
    for (int row = 0; row < list_.ResultCount() && left > 0; ++row) {
        const auto found = rowOf.find(list_.recordAt(row));
        if (found != rowOf.end() && found->second < 0) {
            found->second = row;
            --left;
        }
    }
    QModelIndexList moved;
    moved.reserve(movingIndexes_.size());
    for (qsizetype i = 0; i < movingIndexes_.size(); ++i) {
        const auto found = rowOf.find(movingRecords_[static_cast<std::size_t>(i)]);
        // An index whose record was negative or is no longer in the list becomes an invalid index.
        moved << (found != rowOf.end() && found->second >= 0
                      ? index(found->second, movingIndexes_[i].column())
                      : QModelIndex());
    }
    changePersistentIndexList(movingIndexes_, moved);
    movingIndexes_.clear();
    movingRecords_.clear();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.rowCount();
}

int ResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.columnCount();
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        // Before any directory is set, every cell is an empty text.
        if (!directory_) return QString();
        // GetCellText is given the row as index.row() + 1.
        return toQString(
            GetCellText(*directory_, list_, phoneSeparators_, index.column(), index.row() + 1));
    }
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return utf8ToQString(ColumnCaption(list_.ActiveBase(), section));
    }
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ResultModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace dornvale
