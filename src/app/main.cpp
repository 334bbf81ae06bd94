#include <QApplication>

#include "app/MainUnit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    dornvale::TfrmMain frmMain;
    frmMain.show();
    return app.exec();
}
