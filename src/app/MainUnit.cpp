/*
 * Builds the main window with only its fixed caption.
 */
#include "app/MainUnit.h"

namespace dornvale {

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Телефонный справочник города Дорнвейла"));
}

}  // namespace dornvale
