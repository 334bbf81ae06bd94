#include "view/ListSort.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/CollationKey.h"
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

// A phone's digits as a number, compared without limit of length: fewer significant digits
// first, then digit by digit. A damaged phone that holds other bytes compares by them.
std::string phoneKey(std::string_view tel) {
    while (!tel.empty() && tel.front() == '0') tel.remove_prefix(1);
    std::string key(1, static_cast<char>(std::min<std::size_t>(tel.size(), 255)));
    key.append(tel);
    return key;
}

// Gives each distinct text an id once, then ranks the ids by their keys. The texts must
// outlive the ranker (views into the resources, or strings it is handed to keep).
template <class KeyOf>
class TextRanks {
public:
    explicit TextRanks(KeyOf keyOf) : keyOf_(keyOf) {}

    std::uint32_t id(std::string_view text) {
        const auto [it, added] = ids_.try_emplace(text, static_cast<std::uint32_t>(keys_.size()));
        if (added) keys_.push_back(keyOf_(text));
        return it->second;
    }
    std::uint32_t id(std::string&& text) {
        if (const auto it = ids_.find(text); it != ids_.end()) return it->second;
        return id(std::string_view(kept_.emplace_back(std::move(text))));
    }

    // The rank of each id: equal keys share a rank, ranks ascend with the keys.
    std::vector<std::uint32_t> ranks() const {
        std::vector<std::uint32_t> order(keys_.size());
        for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return keys_[a] < keys_[b]; });
        std::vector<std::uint32_t> rank(keys_.size());
        std::uint32_t next = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && keys_[order[i]] != keys_[order[i - 1]]) ++next;
            rank[order[i]] = next;
        }
        return rank;
    }

private:
    KeyOf keyOf_;
    std::unordered_map<std::string_view, std::uint32_t> ids_;
    std::vector<std::string> keys_;
    std::deque<std::string> kept_;  // texts handed over as strings (a deque never moves them)
};

// Per record, the ranks of its parts in the order they count: the records' dense ranks in
// that lexicographic order.
std::vector<std::uint32_t> tupleRanks(const std::vector<std::vector<std::uint32_t>>& parts,
                                      std::size_t records) {
    std::vector<std::uint32_t> order(records);
    for (std::uint32_t r = 0; r < records; ++r) order[r] = r;
    const auto less = [&parts](std::uint32_t a, std::uint32_t b) {
        for (const auto& part : parts)
            if (part[a] != part[b]) return part[a] < part[b];
        return false;
    };
    std::sort(order.begin(), order.end(), less);
    std::vector<std::uint32_t> rank(records);
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < records; ++i) {
        if (i > 0 && less(order[i - 1], order[i])) ++next;
        rank[order[i]] = next;
    }
    return rank;
}

// One part of a record's cell: its text's collation rank for every record.
template <class TextOf>
std::vector<std::uint32_t> collatedPart(std::size_t records, TextOf textOf) {
    CollationKeys sortKey(collator());
    TextRanks ranks([&sortKey](std::string_view t) { return sortKey(t); });
    std::vector<std::uint32_t> ids(records);
    for (std::size_t r = 0; r < records; ++r) ids[r] = ranks.id(textOf(r));
    const std::vector<std::uint32_t> rankOfId = ranks.ranks();
    for (std::uint32_t& id : ids) id = rankOfId[id];
    return ids;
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
    if (column == 1) {  // the phone, as a number
        const TextColumn& tel = kv ? dir_.KVBase.TEL : dir_.ORGBase.TEL;
        // Phones of up to nine digits are their own ranks (an empty one is 0).
        ranks.resize(records);
        bool numbers = true;
        for (std::size_t r = 0; r < records && numbers; ++r) {
            const std::string_view t = tel[r];
            std::uint32_t value = 0;
            numbers = t.size() <= 9;
            for (std::size_t i = 0; i < t.size() && numbers; ++i) {
                numbers = t[i] >= '0' && t[i] <= '9';
                value = value * 10 + static_cast<std::uint32_t>(t[i] - '0');
            }
            ranks[r] = value;
        }
        if (numbers) return ranks;
        TextRanks byNumber(phoneKey);
        ranks.resize(records);
        for (std::size_t r = 0; r < records; ++r) ranks[r] = byNumber.id(tel[r]);
        const std::vector<std::uint32_t> rankOfId = byNumber.ranks();
        for (std::uint32_t& id : ranks) id = rankOfId[id];
        return ranks;
    }

    // A residential name and address are ordered by their parts, which gives the order of
    // their whole texts while keying far fewer distinct texts: the surname, then the
    // initials; the street, then house, index, building and apartment.
    const KVTable& k = dir_.KVBase;
    const auto initial = [](const char& c) {
        return c == '\0' ? std::string_view() : std::string_view(&c, 1);
    };
    if (kv && column == 2) {
        ranks = tupleRanks({collatedPart(records, [&](std::size_t r) { return k.FAM[r]; }),
                            collatedPart(records, [&](std::size_t r) { return initial(k.I[r]); }),
                            collatedPart(records, [&](std::size_t r) { return initial(k.O[r]); })},
                           records);
        return ranks;
    }
    if (kv && column == 4) {
        ranks = tupleRanks(
            {collatedPart(records, [&](std::size_t r) { return dir_.streetNames[k.street[r]]; }),
             collatedPart(records, [&](std::size_t r) { return k.NDOM[r]; }),
             collatedPart(records, [&](std::size_t r) { return k.IDOM[r]; }),
             collatedPart(records, [&](std::size_t r) { return k.KORP[r]; }),
             collatedPart(records, [&](std::size_t r) { return k.NKV[r]; })},
            records);
        return ranks;
    }
    // Any other column by its whole cell text.
    ranks = collatedPart(records, [&](std::size_t r) {
        return RecordCellText(dir_, base, static_cast<std::int32_t>(r), column, true);
    });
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
