/*
 * Makes the search dialog, fills its town and street boxes from the directory, and turns a search
 * run with the dialog's fields into a report the window shows.
 */
#include "app/search/SearchExecute.h"

#include "app/Texts.h"
#include "app/search/SearchUnit.h"
#include "search/SearchCommand.h"

namespace dornvale {

TfrmSearch* CreateSearchForm(QWidget& window, SearchDialogHost& host) {
    auto* form = new TfrmSearch(&host, &window);
    form->setWindowModality(Qt::WindowModal);
    return form;
}

void HandListsToSearchForm(TfrmSearch& frmSearch, const Directory& directory) {
    frmSearch.setTownList(directory.TownList);
    frmSearch.setStreetList(directory.StreetList);
}

SearchReport ExecuteSearch(const TfrmSearch& frmSearch, const Directory& directory,
                           ResultList& list, bool exactSearch) {
    const SearchOutcome outcome = RunSearch(directory, list, frmSearch.fields(), exactSearch);
    SearchReport report;
    // Read from the list after the search, so the report names the table that was actually
    // searched last, which may not be the one chosen in the dialog.
    report.table = list.ActiveBase();
    report.found = outcome.found;
    report.title = utf8ToQString(outcome.title);
    report.text = utf8ToQString(outcome.text);
    // Information even when nothing was found.
    report.kind = BalloonKind::Information;
    return report;
}

}  // namespace dornvale
