// The main window: menus, tool bar, the result grid, the status bar; the owner of every
// command.
#pragma once

#include <QMainWindow>

namespace dornvale {

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
};

}  // namespace dornvale
