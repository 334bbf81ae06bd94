#include "view/ListSort.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/Cp1251.h"
#include "view/CellText.h"

namespace dornvale {
namespace {

// Created once per process; ICU collators are safe to share for const operations.
const icu::Collator* collator() {
    static const std::unique_ptr<icu::Collator> c = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(
            icu::Collator::createInstance(icu::Locale("ru"), status));
        if (U_FAILURE(status)) return std::unique_ptr<icu::Collator>();
        made->setStrength(icu::Collator::SECONDARY);
        made->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        return made;
    }();
    return c.get();
}

// The collation sort key of a Windows-1251 text: comparing two keys bytewise compares
// their texts. Without ICU data the text itself serves.
class SortKeys {
public:
    std::string operator()(std::string_view text) {
        const icu::Collator* coll = collator();
        if (!coll) return std::string(text);
        utf16_.resize(text.size());  // every Windows-1251 byte is one UTF-16 unit
        for (std::size_t i = 0; i < text.size(); ++i)
            utf16_[i] = static_cast<UChar>(cp1251ToUnicode(static_cast<unsigned char>(text[i])));
        const auto length = static_cast<int32_t>(utf16_.size());
        for (;;) {
            const int32_t need = coll->getSortKey(utf16_.data(), length, buffer_.data(),
                                                  static_cast<int32_t>(buffer_.size()));
            if (need <= static_cast<int32_t>(buffer_.size())) {
                const std::size_t n = need > 0 ? static_cast<std::size_t>(need - 1) : 0;
                return std::string(reinterpret_cast<const char*>(buffer_.data()), n);
            }
            buffer_.resize(static_cast<std::size_t>(need));
        }
    }

private:
    std::vector<UChar> utf16_;
    std::vector<uint8_t> buffer_ = std::vector<uint8_t>(512);
};

// A phone's digits as a number, compared without limit of length: fewer significant digits
// first, then digit by digit. A damaged phone that holds other bytes compares by them.
std::string phoneKey(std::string_view tel) {
    while (!tel.empty() && tel.front() == '0') tel.remove_prefix(1);
    std::string key(1, static_cast<char>(std::min<std::size_t>(tel.size(), 255)));
    key.append(tel);
    return key;
}

// Dense ranks for per-record keys: equal keys share a rank.
std::vector<std::uint32_t> ranksOf(const std::vector<std::uint32_t>& keyOfRecord,
                                   const std::vector<std::string>& keys) {
    std::vector<std::uint32_t> order(keys.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<std::uint32_t> rankOfKey(keys.size());
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && keys[order[i]] != keys[order[i - 1]]) ++rank;
        rankOfKey[order[i]] = rank;
    }
    std::vector<std::uint32_t> out(keyOfRecord.size());
    for (std::size_t r = 0; r < out.size(); ++r) out[r] = rankOfKey[keyOfRecord[r]];
    return out;
}

}  // namespace

const std::vector<std::uint32_t>& ListSorter::Ranks(Table base, int column) {
    const bool kv = base == kResidentialBase;
    std::vector<std::uint32_t>& ranks =
        ranks_[kv ? 0 : 1][static_cast<std::size_t>(std::clamp(column, 0, 5))];
    if (!ranks.empty()) return ranks;
    const std::size_t records = kv ? dir_.KVBase.size() : dir_.ORGBase.size();
    if (column <= 0) {  // the row number: the order the records have in their table
        ranks.resize(records);
        for (std::size_t r = 0; r < records; ++r) ranks[r] = static_cast<std::uint32_t>(r);
        return ranks;
    }

    // Each distinct cell text is keyed once: many records share a town, a street, a name.
    std::unordered_map<std::string, std::uint32_t> distinct;
    distinct.reserve(records);
    std::vector<std::uint32_t> keyOfRecord(records);
    std::vector<std::string> keys;
    SortKeys sortKey;
    for (std::size_t r = 0; r < records; ++r) {
        const auto record = static_cast<std::int32_t>(r);
        std::string text = column == 1 ? std::string(kv ? dir_.KVBase.TEL[r] : dir_.ORGBase.TEL[r])
                                       : RecordCellText(dir_, base, record, column, true);
        const auto [it, added] = distinct.try_emplace(std::move(text), keys.size());
        if (added) keys.push_back(column == 1 ? phoneKey(it->first) : sortKey(it->first));
        keyOfRecord[r] = it->second;
    }
    ranks = ranksOf(keyOfRecord, keys);
    return ranks;
}

bool ListSorter::Sort(ResultList& list, int column, bool descending) {
    if (!list.ListReady() || column < 0 || column >= list.columnCount()) return false;
    return list.SortRows(column, descending, Ranks(list.ActiveBase(), column));
}

std::size_t ListSorter::MemoryUsed() const {
    std::size_t bytes = 0;
    for (const auto& table : ranks_)
        for (const auto& column : table) bytes += column.capacity() * sizeof(std::uint32_t);
    return bytes;
}

}  // namespace dornvale
