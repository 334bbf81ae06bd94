// Names built from the word lists: surnames with their feminine and genitive forms,
// adjectives that agree with a street type, village names.
#pragma once

#include <string>
#include <vector>

#include "Rng.h"

namespace dornvale::datagen {

struct Surname {
    std::string male;
    std::string female;    // the same as male when the surname does not change
    std::string genitive;  // "ПЕТРОВА" for a street; empty when no street is named so
};

// Most frequent first.
const std::vector<Surname>& surnames();

enum class Gender { Feminine, Masculine, Neuter };

// A stem of the adjective list with the ending that agrees with the gender.
std::string adjective(const std::string& stem, Gender gender);

// Village names of 4 to 18 characters: the list itself, then the forms with НОВАЯ,
// СТАРЫЙ, ВЕРХНЕЕ... in front.
const std::vector<std::string>& villageNames();
const std::vector<std::string>& villageVariants();
// A village name, mostly one of the list itself.
const std::string& pickVillage(Rng& rng);

}  // namespace dornvale::datagen
