// The list protocol: what BeginList and EndList do to the screen, in order, and the two
// show-all producers.
#include <gtest/gtest.h>

#include "support/RecordingView.h"
#include "view/ResultList.h"

namespace dornvale {
namespace {

using test::RecordingView;
using Log = std::vector<std::string>;

TEST(ResultList, ShowAllResidentsListsEveryRecordInTableOrder) {
    RecordingView view;
    ResultList list(&view);
    list.Start();
    view.log.clear();
    ASSERT_TRUE(list.AKVShowAllBaseExecute());
    EXPECT_EQ(view.log,
              (Log{"hideTrayMessage", "columns 5", "width 0 45", "width 1 74", "width 2 126",
                   "width 3 117", "width 4 297",
                   "info Построение полного списка частных абонентов...", "count Абонентов: 0",
                   "rows 64953", "count Абонентов: 64952", "rows 64953", "info ", "repaint"}));
    EXPECT_TRUE(list.ListReady);
    EXPECT_EQ(list.ResultCount, KVCount);
    EXPECT_EQ(list.ActiveBase, kResidentialBase);
    EXPECT_EQ(list.ResultIndex[0], -1);
    EXPECT_EQ(list.ResultIndex[1], 0);
    EXPECT_EQ(list.ResultIndex[KVCount], KVCount - 1);
}

TEST(ResultList, ShorterOrganizationListAfterResidentsResetsLayoutAndEntries) {
    RecordingView view;
    ResultList list(&view);
    list.Start();
    list.AKVShowAllBaseExecute();
    view.log.clear();
    ASSERT_TRUE(list.AORGShowAllBaseExecute());
    EXPECT_EQ(view.log,
              (Log{"hideTrayMessage", "columns 6", "width 0 45", "width 1 74", "width 2 250",
                   "width 3 200", "width 4 150", "width 5 200",
                   "info Построение полного списка организаций...", "count Абонентов: 0",
                   "rows 9957", "count Абонентов: 9956", "rows 9957", "info ", "repaint"}));
    EXPECT_EQ(list.ActiveBase, kOrganizationBase);
    EXPECT_EQ(list.ResultIndex[ORGCount], ORGCount - 1);
    EXPECT_EQ(list.ResultIndex[ORGCount + 1], -1);  // left over from the longer list: reset
    EXPECT_EQ(list.ResultIndex[KVCount], -1);
}

TEST(ResultList, EmptyListShowsOneEmptyRow) {
    RecordingView view;
    ResultList list(&view);
    list.Start();
    EXPECT_EQ(view.log, (Log{"columns 5", "width 0 45", "width 1 74", "width 2 126", "width 3 117",
                             "width 4 297", "count Абонентов: 0"}));
    list.BeginList(kOrganizationBase, "…");
    view.log.clear();
    list.EndList(0);
    EXPECT_EQ(view.log, (Log{"count Абонентов: 0", "rows 2", "info ", "repaint"}));
    EXPECT_EQ(list.ResultIndex[1], -1);
}

TEST(ResultList, ShowAllDoesNothingWhileAListIsBeingBuilt) {
    RecordingView view;
    ResultList list(&view);
    list.BeginList(kResidentialBase, "…");
    view.log.clear();
    EXPECT_FALSE(list.AKVShowAllBaseExecute());
    EXPECT_FALSE(list.AORGShowAllBaseExecute());
    EXPECT_TRUE(view.log.empty());
    EXPECT_FALSE(list.ListReady);
}

}  // namespace
}  // namespace dornvale
