// The word lists the synthetic directory is made of: UTF-8, '|'-separated, compact.
// Every person, street and organization they produce is invented.
#pragma once

#include <string_view>

namespace dornvale::datagen::words {

// Surnames in their masculine form, the most frequent first. A trailing "!" marks a
// surname that has no feminine form of its own (ЦОЙ).
extern const std::string_view kSurnames;

// Initials, each letter repeated by how often it starts a name.
extern const std::string_view kMaleInitials;
extern const std::string_view kFemaleInitials;
extern const std::string_view kPatronymicInitials;

// Street names: adjective stems ("'" soft ending, "+" stressed masculine ending -ОЙ),
// phrases that do not change with the street type, titles before a surname, dates.
extern const std::string_view kAdjectiveStems;
extern const std::string_view kFixedStreetNames;
extern const std::string_view kTitles;
extern const std::string_view kDates;
extern const std::string_view kAnniversaries;
extern const std::string_view kTerritories;

// Villages of the district.
extern const std::string_view kVillages;
extern const std::string_view kTwinVillages;

// Words that organizations put in quotes.
extern const std::string_view kBrandWords;
extern const std::string_view kKidsWords;

}  // namespace dornvale::datagen::words
