// Exact totals. The generator first makes a natural directory, then changes chosen
// variable-length fields, one proposal at a time, until a resource has its exact size.
// A proposal is taken only when it brings the total closer to the target, so the total
// moves monotonically; a bounded number of proposals keeps a bad list from looping.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "Rng.h"
#include "Text.h"

namespace dornvale::datagen {

// length(slot) is the current length of a slot's text; propose(slot, text) fills in a
// candidate (false: none this time); commit(slot, text) takes it, or refuses (false) when
// it breaks a constraint such as uniqueness.
template <class Length, class Propose, class Commit>
void fitTotal(Rng& rng, const char* what, std::size_t slotCount, long current, long target,
              Length length, Propose propose, Commit commit) {
    if (slotCount == 0 && current != target)
        throw GenerationError(std::string("nothing left to adjust in ") + what);
    long diff = target - current;
    // DORNVALE_DATAGEN_VERBOSE=1 shows how far each natural draw lands from its target.
    if (std::getenv("DORNVALE_DATAGEN_VERBOSE"))
        std::fprintf(stderr, "%s: %ld bytes to adjust over %zu fields\n", what, diff, slotCount);
    long proposals = 0;
    while (diff != 0) {
        if (++proposals > 20'000'000)
            throw GenerationError(std::string("cannot bring ") + what + " to its exact size");
        const std::size_t slot = rng.index(slotCount);
        std::string candidate;
        if (!propose(slot, candidate)) continue;
        const long delta = static_cast<long>(candidate.size()) - length(slot);
        if (delta == 0 || std::labs(diff - delta) >= std::labs(diff)) continue;
        if (!commit(slot, std::move(candidate))) continue;
        diff -= delta;
    }
}

}  // namespace dornvale::datagen
