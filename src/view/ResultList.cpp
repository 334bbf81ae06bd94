#include "view/ResultList.h"

#include <algorithm>
#include <string>

namespace dornvale {
namespace {

constexpr std::string_view kCountPrefix = "Абонентов: ";

std::string countText(std::int32_t n) {
    return std::string(kCountPrefix) + std::to_string(n);
}

}  // namespace

ResultList::ResultList(ListView* view) : ResultIndex(KVCount + 1, -1), view_(view) {}

void ResultList::Start() {
    ListReady = true;
    PrepareGrid(kResidentialBase);
    if (view_) view_->setCountText(countText(0));
}

void ResultList::PrepareGrid(std::uint8_t base) {
    ActiveBase = base;
    std::fill(ResultIndex.begin(), ResultIndex.end(), -1);
    if (!view_) return;
    // Every column comes back at its default width, also one the user hid or resized.
    if (base != kResidentialBase) {
        view_->setColumnCount(static_cast<int>(ORGColumnWidths.size()));
        for (std::size_t i = 0; i < ORGColumnWidths.size(); ++i)
            view_->setColumnWidth(static_cast<int>(i), ORGColumnWidths[i]);
    } else {
        view_->setColumnCount(static_cast<int>(KVColumnWidths.size()));
        for (std::size_t i = 0; i < KVColumnWidths.size(); ++i)
            view_->setColumnWidth(static_cast<int>(i), KVColumnWidths[i]);
    }
}

void ResultList::BeginList(std::uint8_t base, std::string_view statusText) {
    if (view_) view_->hideTrayMessage();
    ListReady = false;
    PrepareGrid(base);
    if (!view_) return;
    view_->setInfoText(statusText);
    view_->setCountText(countText(0));
    view_->setRowCount((base == kOrganizationBase ? ORGCount : KVCount) + 1);
}

void ResultList::EndList(std::int32_t count) {
    ListReady = true;
    ResultCount = count;
    if (!view_) return;
    view_->setCountText(countText(count));
    view_->setRowCount(count > 0 ? count + 1 : 2);  // an empty list shows one empty row
    view_->setInfoText("");
    view_->repaint();
}

bool ResultList::showAll(std::uint8_t base, std::string_view statusText, std::int32_t count) {
    if (!ListReady) return false;
    BeginList(base, statusText);
    for (std::int32_t r = 1; r <= count; ++r) ResultIndex[r] = r - 1;  // row r shows record r - 1
    EndList(count);
    return true;
}

bool ResultList::AKVShowAllBaseExecute() {
    return showAll(kResidentialBase, "Построение полного списка частных абонентов...", KVCount);
}

bool ResultList::AORGShowAllBaseExecute() {
    return showAll(kOrganizationBase, "Построение полного списка организаций...", ORGCount);
}

}  // namespace dornvale
