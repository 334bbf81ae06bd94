// The search command on screen: the search dialog with the main window as its host, and
// what happens when it closes with OK.
#pragma once

namespace dornvale {

struct Directory;
class TfrmMain;
class TfrmSearch;

// The search dialog of `frmMain`: a child of the window, modal for it alone (the help
// window stays usable), its exact-search switch working on the window's ExactSearch and
// balloons. Owned by the window.
TfrmSearch* CreateSearchForm(TfrmMain& frmMain);

// The loader's town and street lists, in their order, into the dialog's boxes.
void HandListsToSearchForm(TfrmSearch& frmSearch, const Directory& directory);

// Shows the dialog modally; on OK searches with its fields (the chosen table, then the
// other one by the shared fields when nothing was found), shows the result in the grid and
// reports the outcome in a balloon. Cancel leaves the grid, the list and the balloons alone.
void ExecuteSearch(TfrmMain& frmMain, TfrmSearch& frmSearch);

}  // namespace dornvale
