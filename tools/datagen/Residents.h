// The residential subscribers (MAINDATA).
#pragma once

#include <string>
#include <vector>

#include "Phones.h"
#include "Places.h"
#include "Rng.h"

namespace dornvale::datagen {

struct Resident {
    std::string fam;
    char i = 0;
    char o = 0;
    int street = 0;
    int house = 0;  // 0: the directory gives no house number
    std::string idom, korp, nkv, tel;
    int town = 0;
};

// In file order: alphabetical by surname.
std::vector<Resident> makeResidents(Rng& rng, const Places& places, PhoneBook& phones);

// Bytes of one MAINDATA record.
long recordBytes(const Resident& r);

}  // namespace dornvale::datagen
