// Storage for texts composed while loading (street type + name). Texts never move once
// stored, so views into them stay valid as long as the arena lives, also across a move.
#pragma once

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace dornvale {

class TextArena {
public:
    // Stores a + b + c as one text and returns a view of it.
    std::string_view store(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        const std::size_t n = a.size() + b.size() + c.size();
        if (n == 0) return {};
        if (free_ < n) {
            const std::size_t size = n > kChunk ? n : kChunk;
            chunks_.push_back(std::make_unique<char[]>(size));
            next_ = chunks_.back().get();
            free_ = size;
        }
        char* out = next_;
        std::memcpy(out, a.data(), a.size());
        if (!b.empty()) std::memcpy(out + a.size(), b.data(), b.size());
        if (!c.empty()) std::memcpy(out + a.size() + b.size(), c.data(), c.size());
        next_ += n;
        free_ -= n;
        return {out, n};
    }

private:
    static constexpr std::size_t kChunk = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> chunks_;
    char* next_ = nullptr;
    std::size_t free_ = 0;
};

}  // namespace dornvale
