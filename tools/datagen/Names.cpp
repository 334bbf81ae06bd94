/*
 * Builds the name lists the generator draws from. Each list is computed on its first call and kept
 * in a function-local static: surnames with their feminine and genitive forms, and village names
 * with their prefixed variants. adjective gives the ending that agrees with a gender. Texts are
 * cp1251 bytes, one byte per letter, so dropping two bytes drops two letters. villageNames and
 * villageVariants both read the one VillageLists that villageLists builds; a single set of seen
 * names there keeps any variant from repeating a plain name.
 */
#include "Names.h"

#include <set>

#include "Text.h"
#include "Words.h"

namespace dornvale::datagen {

namespace {

// Walks a nullptr-terminated list and converts each tail to cp1251 before comparing; the first
// match ends the walk.
bool endsWithAny(const std::string& text, const char* const* tails) {
    for (; *tails; ++tails)
        if (endsWith(text, cp1251(*tails))) return true;
    return false;
}

// Replaces the last `drop` bytes with `tail`, so `drop` must not exceed text.size().
std::string swapTail(const std::string& text, std::size_t drop, const char* tail) {
    return text.substr(0, text.size() - drop) + cp1251(tail);
}

}  // namespace

const std::vector<Surname>& surnames() {
    static const std::vector<Surname> list = [] {
        static const char* const kAddA[] = {"ОВ", "ЕВ", "ИН", "ЫН", nullptr};
        static const char* const kAdjectival[] = {"ИЙ", "ЫЙ", "ОЙ", nullptr};
        std::vector<Surname> out;
        std::set<std::string> seen;
        for (std::string male : cp1251List(words::kSurnames)) {
            // Duplicates are dropped by the entry as written, before any '!' comes off, and the
            // first occurrence keeps its place in the frequency order.
            if (!seen.insert(male).second) continue;
            Surname s;
            // A trailing '!' marks a surname that never changes: female stays equal to male and
            // genitive stays empty.
            const bool fixed = !male.empty() && male.back() == '!';
            if (fixed) male.pop_back();
            s.male = male;
            s.female = male;
            // A possessive ending adds А for both forms: ПЕТРОВ gives ПЕТРОВА as feminine and as
            // genitive.
            if (!fixed && endsWithAny(male, kAddA)) {
                s.female = male + cp1251("А");
                s.genitive = s.female;
            } else if (!fixed && endsWithAny(male, kAdjectival)) {
                // An adjectival ending swaps its last two letters, so ТОЛСТОЙ gives ТОЛСТАЯ and
                // ТОЛСТОГО. Any other surname keeps female equal to male and an empty genitive.
                s.female = swapTail(male, 2, "АЯ");
                s.genitive = swapTail(male, 2, "ОГО");
            }
            out.push_back(std::move(s));
        }
        return out;
    }();
    return list;
}

std::string adjective(const std::string& stemWithMarker, Gender gender) {
    std::string stem = stemWithMarker;
    // A trailing apostrophe marks a soft stem and '+' a stressed one. The marker comes off before
    // the ending is chosen, so the stem needs at least one letter besides it.
    const bool soft = stem.back() == '\'';
    const bool stressed = stem.back() == '+';
    if (soft || stressed) stem.pop_back();
    const std::string last = stem.substr(stem.size() - 1);
    // A velar or hushing final letter takes И instead of Ы in the masculine, and a hushing one
    // also takes Е in the neuter. Example: ГОРОДСК ends in К and gives ГОРОДСКАЯ, ГОРОДСКИЙ,
    // ГОРОДСКОЕ.
    const bool velar = last == cp1251("К") || last == cp1251("Г") || last == cp1251("Х");
    const bool hushing =
        last == cp1251("Ж") || last == cp1251("Ш") || last == cp1251("Ч") || last == cp1251("Щ");
    switch (gender) {
        case Gender::Feminine:
            return stem + cp1251(soft ? "ЯЯ" : "АЯ");
        case Gender::Masculine:
            // Stress decides the masculine before any other rule.
            if (stressed) return stem + cp1251("ОЙ");
            return stem + cp1251(soft || velar || hushing ? "ИЙ" : "ЫЙ");
        case Gender::Neuter:
            return stem + cp1251(soft || hushing ? "ЕЕ" : "ОЕ");
    }
    // Reached only for a value outside the three enumerators; the stem then comes back with no
    // ending.
    return stem;
}

namespace {

struct VillageLists {
    std::vector<std::string> names;
    std::vector<std::string> variants;
};

const VillageLists& villageLists() {
    static const VillageLists lists = [] {
        static const char* const kAdjectival[] = {"ЫЙ", "ИЙ", "ОЙ", "ОЕ",
                                                  "ЕЕ", "АЯ", "ЯЯ", nullptr};
        const auto feminine = cp1251List("НОВАЯ|СТАРАЯ|БОЛЬШАЯ|МАЛАЯ|ВЕРХНЯЯ|НИЖНЯЯ");
        const auto neuter = cp1251List("НОВОЕ|СТАРОЕ|БОЛЬШОЕ|МАЛОЕ|ВЕРХНЕЕ|НИЖНЕЕ");
        const auto plural = cp1251List("НОВЫЕ|СТАРЫЕ|БОЛЬШИЕ|МАЛЫЕ|ВЕРХНИЕ|НИЖНИЕ");
        const auto masculine = cp1251List("НОВЫЙ|СТАРЫЙ|БОЛЬШОЙ|МАЛЫЙ|ВЕРХНИЙ|НИЖНИЙ");
        VillageLists out;
        std::set<std::string> seen;
        // Only names of 4 to 18 bytes are kept, each once.
        for (const std::string& name : cp1251List(words::kVillages))
            if (name.size() >= 4 && name.size() <= 18 && seen.insert(name).second)
                out.names.push_back(name);
        for (const std::string& name : out.names) {
            // A name with a space, hyphen, dot, digit or adjectival ending gets no variants.
            if (name.find_first_of(" -.0123456789") != std::string::npos ||
                endsWithAny(name, kAdjectival))
                continue;
            const std::string last = name.substr(name.size() - 1);
            const std::vector<std::string>* prefixes = &masculine;
            // The final letter picks the agreeing prefix forms: А or Я feminine, О or Е neuter, И
            // or Ы plural, anything else masculine. Example: ДУБРАВА gives НОВАЯ ДУБРАВА, СТАРАЯ
            // ДУБРАВА and so on.
            if (last == cp1251("А") || last == cp1251("Я"))
                prefixes = &feminine;
            else if (last == cp1251("О") || last == cp1251("Е"))
                prefixes = &neuter;
            else if (last == cp1251("И") || last == cp1251("Ы"))
                prefixes = &plural;
            for (const std::string& prefix : *prefixes) {
                std::string variant = prefix + " " + name;
                // A variant is dropped when it passes the same 18-byte bound as the plain names,
                // or when it is already seen.
                if (variant.size() <= 18 && seen.insert(variant).second)
                    out.variants.push_back(std::move(variant));
            }
        }
        return out;
    }();
    return lists;
}

}  // namespace

const std::vector<std::string>& villageNames() {
    return villageLists().names;
}
const std::vector<std::string>& villageVariants() {
    return villageLists().variants;
}

const std::string& pickVillage(Rng& rng) {
    // Four draws in five take a plain name and the rest a variant. The returned reference refers
    // into the static lists.
    return rng.chance(4, 5) ? rng.pick(villageNames()) : rng.pick(villageVariants());
}

}  // namespace dornvale::datagen
