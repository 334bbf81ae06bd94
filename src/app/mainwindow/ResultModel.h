// The grid's model: it stores nothing. Every cell's text is composed on demand from the
// result list and the directory, for the cells the view paints. It is the result list's view:
// one model reset spans a list's change, and what else the list reports goes out as signals.
#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <vector>

#include "data/LoadDataBase.h"
#include "view/ResultList.h"

namespace dornvale {

class ResultModel : public QAbstractTableModel, public ListView {
    Q_OBJECT
public:
    ResultModel(const ResultList& list, QObject* parent = nullptr);

    void setDirectory(std::shared_ptr<const Directory> directory);
    void setPhoneSeparators(bool on);
    bool phoneSeparators() const { return phoneSeparators_; }

    // A change made of several lists (a search that goes on from one table to the other):
    // from the first list's start to endBatch() the model is one reset, and the grid sees
    // the last list only. Batches nest.
    void beginBatch() { ++batches_; }
    void endBatch();

    // The default widths of the list's columns, as the list last laid them out.
    const std::vector<std::int16_t>& defaultWidths() const { return defaultWidths_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The list is about to change (the model's reset begins): the grid stops drawing until
    // the change is complete.
    void changeStarted();
    // A new list begins: the balloon of the last one goes.
    void listStarted();
    // spInfo's text; a list is built without returning to the event loop.
    void statusChanged(const QString& text);
    // spActiveDataBase's text.
    void countChanged(const QString& text);
    // The list is complete and the model reset: the grid lays out its columns anew.
    void listCompleted();

private:
    // ListView: the result list's notices.
    void listAboutToChange() override;
    void hideBalloon() override;
    void columnsLaidOut(std::span<const std::int16_t> defaultWidths) override;
    void statusTextChanged(std::string_view text) override;
    void countTextChanged(std::string_view text) override;
    void rowCountChanged(int dataRows) override;
    void listChanged() override;
    // A sort is a layout change: the selection and the current row stay with their records.
    void rowsAboutToBeReordered() override;
    void rowsReordered() override;
    void completeList();

    const ResultList& list_;
    std::shared_ptr<const Directory> directory_;
    std::vector<std::int16_t> defaultWidths_;
    bool phoneSeparators_ = false;
    bool resetting_ = false;
    int batches_ = 0;
    bool completionWaits_ = false;  // a list of a batch is complete
    // The records under the persistent indexes while the rows are reordered.
    QModelIndexList movingIndexes_;
    std::vector<std::int32_t> movingRecords_;
};

}  // namespace dornvale
