#include <QApplication>
#include <memory>

#include "app/AppSetup.h"
#include "app/MainUnit.h"
#include "app/MessageUnit.h"
#include "app/SearchExecute.h"
#include "app/help/HelpSystem.h"
#include "data/LoadDataBase.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program ends only through the main window's close path.
    QApplication::setQuitOnLastWindowClosed(false);
    dornvale::InstallTranslations(app);
    dornvale::ApplyApplicationFont(app);

    dornvale::TfrmMain frmMain;
    dornvale::TMessageForm MessageForm(&frmMain);
    frmMain.setMessageForm(&MessageForm);
    frmMain.setSearchForm(dornvale::CreateSearchForm(frmMain));
    // Help: the help file is written beside the program on first use; its errors go to the
    // message dialog.
    dornvale::HelpSystem::Options helpOptions;
    helpOptions.reportError = dornvale::HelpSystem::reportThrough(MessageForm);
    dornvale::HelpSystem help(std::move(helpOptions));
    help.setOwnerWindow(&frmMain);
    // HOOK(settings): the splash window, the damage path, LoadSettings.
    frmMain.setDirectory(std::make_shared<const dornvale::Directory>(
        dornvale::LoadDataBase(dornvale::ResourceSet::embedded(), nullptr)));
    dornvale::HandListsToSearchForm(*frmMain.frmSearch(), *frmMain.directory());
    frmMain.setGridLineWidth(0);
    frmMain.setPhoneSeparatorsOn(true);
    frmMain.setBalloonsOn(true);
    frmMain.showMaximized();
    return app.exec();
}
