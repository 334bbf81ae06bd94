// A list of Windows-1251 texts kept in Russian collation order (ICU, locale "ru", secondary
// strength: letters and accents count, case does not), built by
// sorted insertion: a text that compares equal to one already listed is not added again,
// so the first of several equal texts is the one that stays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dornvale {

class CollatedList {
public:
    CollatedList();
    // Adds text in its place unless an equal text is listed. Returns true when added.
    bool add(std::string_view text);
    std::size_t size() const { return order_.size(); }
    // The texts in list order.
    std::vector<std::string> take();

private:
    std::vector<std::string> texts_;
    std::vector<std::string> keys_;     // collation sort keys, in the order texts were added
    std::vector<std::uint32_t> order_;  // indices into texts_/keys_, in list order
};

}  // namespace dornvale
