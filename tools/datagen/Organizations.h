// The organizations (ORG) and their phone lines (OTDEL).
#pragma once

#include <string>
#include <vector>

#include "Phones.h"
#include "Places.h"
#include "Rng.h"

namespace dornvale::datagen {

struct Organization {
    int id = 0;
    std::string name;
    int street = 0;
    int house = 0;  // 0: no house number
    std::string idom, korp, office;
    int town = 0;
};

struct PhoneLine {
    std::string tel;
    int id = 0;
    std::string department;
};

struct Organizations {
    std::vector<Organization> orgs;  // in file order: alphabetical by name
    std::vector<PhoneLine> lines;    // in file order: grouped by organization, in ORG order
};

Organizations makeOrganizations(Rng& rng, const Places& places, PhoneBook& phones);

long recordBytes(const Organization& org);
long recordBytes(const PhoneLine& line);

}  // namespace dornvale::datagen
