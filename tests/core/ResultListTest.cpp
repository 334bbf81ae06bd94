// The list protocol: what BeginList and EndList do to the screen, in order, and the two
// show-all producers.
#include <gtest/gtest.h>

#include "support/RecordingView.h"
#include "view/ResultList.h"

namespace dornvale {
namespace {

using test::RecordingView;
using Log = std::vector<std::string>;

// Start is called and its output cleared first, so only what show-all does is compared.
TEST(ResultList, ShowAllResidentsListsEveryRecordInTableOrder) {
    RecordingView view;
    ResultList list(&view);
    list.Start();
    view.log.clear();
    ASSERT_TRUE(list.AKVShowAllBaseExecute());
    // The row count is set once with the count at zero and again after the final count, and the
    // info line is cleared only after the rows are in place.
    EXPECT_EQ(view.log,
              (Log{"aboutToChange", "hideBalloon", "columns 45 74 126 117 297",
                   "info Построение полного списка частных абонентов...", "count Абонентов: 0",
                   "rows 64952", "count Абонентов: 64952", "rows 64952", "info ", "changed"}));
    EXPECT_TRUE(list.ListReady());
    EXPECT_EQ(list.ResultCount(), KVCount);
    EXPECT_EQ(list.ActiveBase(), kResidentialBase);
    EXPECT_EQ(list.rowCount(), KVCount);
    // entry is indexed with the header at 0, so record r sits at entry r + 1, while recordAt
    // counts data rows from 0 and gives -1 beyond the last.
    EXPECT_EQ(list.entry(0), -1);  // the header row
    EXPECT_EQ(list.entry(1), 0);
    EXPECT_EQ(list.recordAt(0), 0);  // data rows count from 0
    EXPECT_EQ(list.entry(KVCount), KVCount - 1);
    EXPECT_EQ(list.recordAt(KVCount), -1);
}

TEST(ResultList, ShorterOrganizationListAfterResidentsResetsLayoutAndEntries) {
    RecordingView view;
    ResultList list(&view);
    list.Start();
    list.AKVShowAllBaseExecute();
    view.log.clear();
    ASSERT_TRUE(list.AORGShowAllBaseExecute());
    EXPECT_EQ(view.log,
              (Log{"aboutToChange", "hideBalloon", "columns 45 74 250 200 150 200",
                   "info Построение полного списка организаций...", "count Абонентов: 0",
                   "rows 9956", "count Абонентов: 9956", "rows 9956", "info ", "changed"}));
    EXPECT_EQ(list.ActiveBase(), kOrganizationBase);
    EXPECT_EQ(list.columnCount(), 6);
    EXPECT_EQ(list.entry(ORGCount), ORGCount - 1);
    // Entries past the new count give -1, so EndList dropped what the 64952-row list left behind
    // rather than only shrinking the count.
    EXPECT_EQ(list.entry(ORGCount + 1), -1);  // left over from the longer list: gone
    EXPECT_EQ(list.entry(KVCount), -1);
}

TEST(ResultList, EmptyListShowsOneEmptyRow) {
    RecordingView view;
    ResultList list(&view);
    list.Start();
    // Start alone shows the resident column layout with an empty list of one row.
    EXPECT_EQ(view.log, (Log{"aboutToChange", "columns 45 74 126 117 297", "count Абонентов: 0",
                             "rows 1", "changed"}));
    list.BeginList(kOrganizationBase, "…");
    view.log.clear();
    list.EndList();
    // With no records, EndList still reports one row, and that row holds no record.
    EXPECT_EQ(view.log, (Log{"count Абонентов: 0", "rows 1", "info ", "changed"}));
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.recordAt(0), -1);
}

// After BeginList without EndList the list is not ready, so both producers refuse, returning false
// and logging nothing.
TEST(ResultList, ShowAllDoesNothingWhileAListIsBeingBuilt) {
    RecordingView view;
    ResultList list(&view);
    list.BeginList(kResidentialBase, "…");
    view.log.clear();
    EXPECT_FALSE(list.AKVShowAllBaseExecute());
    EXPECT_FALSE(list.AORGShowAllBaseExecute());
    EXPECT_TRUE(view.log.empty());
    EXPECT_FALSE(list.ListReady());
}

}  // namespace
}  // namespace dornvale
