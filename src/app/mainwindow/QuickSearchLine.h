// The quick search line in the tool bar: what the user types there is searched in the table
// the grid shows, and the grid shows what it found, as a new list, with no balloon. An
// empty line shows the whole table. Esc clears the line; Enter hands the keyboard to the
// grid.
//
// Typing stays instant: an edit only asks for a search, which runs when the keys already
// queued have been taken, on the text as it then stands. A fast typist's keys are never
// held up by more than the one search that is running, and none of them is lost.
#pragma once

#include <QLineEdit>
#include <QTimer>
#include <memory>

class QKeyEvent;

namespace dornvale {

struct Directory;
class QuickSearch;
class ResultList;

class QuickSearchLine : public QLineEdit {
    Q_OBJECT
public:
    // `list` is the grid's list; it must outlive the line.
    explicit QuickSearchLine(ResultList& list, QWidget* parent = nullptr);
    ~QuickSearchLine() override;

    // Until a directory is set, typing searches nothing.
    void setDirectory(std::shared_ptr<const Directory> directory);

    // Empties the line without a search: another list has replaced the quick one.
    void clearQuietly();

signals:
    // Enter was pressed: the grid takes the keyboard.
    void leaveToList();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void searchNow();

    ResultList& list_;
    std::shared_ptr<const Directory> directory_;
    std::unique_ptr<QuickSearch> search_;
    QTimer pending_;
};

}  // namespace dornvale
