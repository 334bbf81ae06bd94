// What organizations are and what their phone lines are called, by kind of organization.
#pragma once

#include <cstdint>

namespace dornvale::datagen {

struct OrgKind {
    // Name patterns, '|'-separated: '#' a number 1..numbers, '@' a quoted brand word,
    // '%' a quoted children's word, '$' the village.
    const char* names;
    // Department texts, '|'-separated; '#' a number. A trailing '*' belongs to the text.
    const char* departments;
    std::uint32_t cityWeight;
    std::uint32_t villageWeight;
    int fewestLines;
    int mostLines;
    int numbers;
};

enum KindIndex { kHospitalKind = 3, kPlantKind = 6, kCompanyKind = 7, kGovernmentKind = 10 };

extern const OrgKind kOrgKinds[];
extern const int kOrgKindCount;

}  // namespace dornvale::datagen
