// The generator's own pseudo-random numbers and its own mapping onto ranges, so that the
// shipped data is the same bytes on every machine, compiler and standard library.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace dornvale::datagen {

// splitmix64. Every draw below is built from next() with integer arithmetic only.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n), n > 0; rejection removes the bias of the modulo.
    std::uint64_t below(std::uint64_t n) {
        const std::uint64_t threshold = (0 - n) % n;
        for (;;) {
            const std::uint64_t r = next();
            if (r >= threshold) return r % n;
        }
    }

    std::size_t index(std::size_t n) { return static_cast<std::size_t>(below(n)); }

    // Uniform in [lo, hi], lo <= hi.
    int range(int lo, int hi) {
        return lo + static_cast<int>(below(static_cast<std::uint64_t>(hi - lo) + 1));
    }

    // True with probability num / den.
    bool chance(int num, int den) {
        return below(static_cast<std::uint64_t>(den)) < static_cast<std::uint64_t>(num);
    }

    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[index(items.size())];
    }

    // Fisher-Yates.
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[index(i)]);
    }

    // k distinct elements of items (k <= size), in random order.
    template <class T>
    std::vector<T> sample(std::vector<T> items, std::size_t k) {
        for (std::size_t i = 0; i < k; ++i) std::swap(items[i], items[i + index(items.size() - i)]);
        items.resize(k);
        return items;
    }

private:
    std::uint64_t state_;
};

// Draws indices 0..n-1 with integer weights.
class WeightedPick {
public:
    explicit WeightedPick(const std::vector<std::uint32_t>& weights) {
        std::uint64_t sum = 0;
        for (const std::uint32_t w : weights) {
            sum += w;
            cumulative_.push_back(sum);
        }
    }

    std::size_t operator()(Rng& rng) const {
        const std::uint64_t r = rng.below(cumulative_.back());
        return static_cast<std::size_t>(
            std::upper_bound(cumulative_.begin(), cumulative_.end(), r) - cumulative_.begin());
    }

private:
    std::vector<std::uint64_t> cumulative_;
};

}  // namespace dornvale::datagen
