#include "app/search/SearchExecute.h"

#include <QObject>

#include "app/Texts.h"
#include "app/help/HelpSystem.h"
#include "app/mainwindow/MainUnit.h"
#include "app/mainwindow/ResultGrid.h"
#include "app/search/SearchUnit.h"
#include "app/tray/BalloonPresenter.h"
#include "search/SearchCommand.h"

namespace dornvale {
namespace {

// The dialog's view of the main window. Lives as long as the dialog (its child).
class MainWindowSearchHost : public QObject, public SearchDialogHost {
public:
    MainWindowSearchHost(TfrmMain& frmMain, QObject* parent) : QObject(parent), frmMain_(frmMain) {}

    bool exactSearch() const override { return frmMain_.ExactSearch; }
    void setExactSearch(bool on) override { frmMain_.ExactSearch = on; }
    void showTrayMessage(const QString& title, const QString& text, BalloonKind kind) override {
        frmMain_.ShowTrayMessage(title, text, kind);
    }
    void hideTrayMessage() override { frmMain_.HideTrayMessage(); }
    void showHelpContext(int context) override { HelpContext(context); }

private:
    TfrmMain& frmMain_;
};

}  // namespace

TfrmSearch* CreateSearchForm(TfrmMain& frmMain) {
    auto* host = new MainWindowSearchHost(frmMain, nullptr);
    auto* form = new TfrmSearch(host, &frmMain);
    host->setParent(form);
    form->setWindowModality(Qt::WindowModal);
    return form;
}

void HandListsToSearchForm(TfrmSearch& frmSearch, const Directory& directory) {
    frmSearch.setTownList(directory.TownList);
    frmSearch.setStreetList(directory.StreetList);
}

void ExecuteSearch(TfrmMain& frmMain, TfrmSearch& frmSearch) {
    const Directory* directory = frmMain.directory();
    if (!directory || frmSearch.exec() != QDialog::Accepted) return;
    frmMain.dgTable->viewport()->repaint();
    const SearchOutcome outcome =
        RunSearch(*directory, frmMain.resultList(), frmSearch.fields(), frmMain.ExactSearch);
    frmMain.ShowTrayMessage(utf8ToQString(outcome.title), utf8ToQString(outcome.text),
                            BalloonKind::Information);
}

}  // namespace dornvale
