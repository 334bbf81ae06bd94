// The grid's model: it stores nothing. Every cell's text is composed on demand from the
// result list and the directory, for the cells the view paints.
#pragma once

#include <QAbstractTableModel>
#include <memory>

#include "data/LoadDataBase.h"
#include "view/ResultList.h"

namespace dornvale {

class ResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ResultModel(const ResultList& list, QObject* parent = nullptr);

    void setDirectory(std::shared_ptr<const Directory> directory);
    void setPhoneSeparators(bool on);
    bool phoneSeparators() const { return phoneSeparators_; }

    // The list is about to change / has changed: one model reset spans both.
    void beginListChange();
    void endListChange();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const ResultList& list_;
    std::shared_ptr<const Directory> directory_;
    bool phoneSeparators_ = false;
    bool resetting_ = false;
};

}  // namespace dornvale
