// The search command on screen: the search dialog beside the main window, and what a search
// with the dialog's fields did.
#pragma once

#include <QString>

#include "app/tray/BalloonKind.h"
#include "view/Columns.h"

class QWidget;

namespace dornvale {

struct Directory;
class ResultList;
class SearchDialogHost;
class TfrmSearch;

// What a search did, for the window to show: the table the list now holds, how many records
// it found, and the balloon that reports it.
struct SearchReport {
    Table table = Table::Residential;
    int found = 0;
    QString title;
    QString text;
    BalloonKind kind = BalloonKind::Information;
};

// The search dialog of `window`: its child, modal for it alone (the help window stays
// usable), its exact-search switch, balloons and help going through `host`, which must
// outlive it.
TfrmSearch* CreateSearchForm(QWidget& window, SearchDialogHost& host);

// The loader's town and street lists, in their order, into the dialog's boxes.
void HandListsToSearchForm(TfrmSearch& frmSearch, const Directory& directory);

// Searches with the fields of a dialog that closed with OK: the chosen table, then the other
// one by the shared fields when nothing was found. Leaves the result in `list`.
SearchReport ExecuteSearch(const TfrmSearch& frmSearch, const Directory& directory,
                           ResultList& list, bool exactSearch);

}  // namespace dornvale
