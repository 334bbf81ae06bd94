// Phone numbers, each handed out once: six digits in the city, five in the villages,
// where every village exchange has its own two leading digits.
#pragma once

#include <set>
#include <string>

#include "Rng.h"
#include "Text.h"

namespace dornvale::datagen {

class PhoneBook {
public:
    std::string city(Rng& rng) {
        for (;;) {
            const int lead = rng.range(2, 7);
            std::string number = std::to_string(lead) + digits(rng.range(0, 99999), 5);
            if (used_.insert(number).second) return number;
        }
    }

    std::string village(Rng& rng, int townCode) {
        const int exchange = 20 + (townCode * 37) % 70;
        for (int attempt = 0;; ++attempt) {
            // A full exchange spills over into a neighbour's numbers.
            const int prefix = attempt < 200 ? exchange : rng.range(20, 89);
            std::string number = std::to_string(prefix) + digits(rng.range(0, 999), 3);
            if (used_.insert(number).second) return number;
        }
    }

private:
    std::set<std::string> used_;
};

}  // namespace dornvale::datagen
