// The figures the shipped directory must meet exactly: record counts, byte sizes and the
// special codes that the program and its users rely on.
#pragma once

namespace dornvale::datagen::figures {

inline constexpr long kMaindataBytes = 2159541;
inline constexpr int kMaindataRecords = 64952;
inline constexpr long kTypeBytes = 216;
inline constexpr long kTownsBytes = 2762;
inline constexpr int kTownsRecords = 211;
inline constexpr long kStreetBytes = 37235;
inline constexpr int kStreetRecords = 2132;
inline constexpr long kOrgBytes = 90830;
inline constexpr int kOrgRecords = 2672;
inline constexpr long kOtdelBytes = 205463;
inline constexpr int kOtdelRecords = 9956;

// Towns.
inline constexpr int kPlaceholderTown = 0;  // "НЕТ В СПРАВ."
inline constexpr int kCityTown = 51;        // the city itself
inline constexpr int kLowestOrgTown = 30;   // the smallest town code an organization uses
inline constexpr int kHighestTown = 3547;
inline constexpr int kTwinTownNames = 6;      // names that two towns share
inline constexpr int kOrgOnlyTownCodes = 12;  // town codes only organizations use, undefined
inline constexpr int kBrokenTown = 40004;     // the organization town code beyond every table

// Streets.
inline constexpr int kHighestStreet = 2516;
inline constexpr int kDistinctStreetCodes = 2086;
inline constexpr int kPlaceholderStreet = 1;  // "ПУСТОЙ СПРАВОЧНИК"
inline constexpr int kPlaceholderStreetRecords = 28;
inline constexpr int kRenamedStreet = 706;  // КОЛЬЦОВА, later ТОЛСТОГО
inline constexpr int kRenamedStreetResidents = 10;
inline constexpr int kClearedStreets[] = {2029, 2030, 2033, 2042, 2043, 2044};
inline constexpr int kRepeatedStreetCodes = 19;
inline constexpr int kEmptyStreetNames = 11;
inline constexpr int kBareStreets = 74;  // type 00
inline constexpr int kType18Streets = 2;
inline constexpr int kHighestResidentStreet = 2515;
inline constexpr int kHighestOrgStreet = 2512;

// Residents.
inline constexpr int kResidentsWithoutStreet = 952;
inline constexpr int kResidentsWithoutHouse = 385;
inline constexpr int kHighestResidentHouse = 374;
inline constexpr int kBlankFirstInitials = 2;
inline constexpr int kBlankPatronymicInitials = 10;

// Organizations.
inline constexpr int kHighestOrgId = 5674;
inline constexpr int kBrokenTownOrgId = 877;
inline constexpr int kBrokenTownOrgLines = 63;
inline constexpr int kOrgsWithoutTown = 29;
inline constexpr int kLinesWithoutTown = 127;
inline constexpr int kOrgsWithoutStreet = 462;
inline constexpr int kLinesWithoutStreet = 1070;
inline constexpr int kOrgsWithoutLines = 8;
inline constexpr int kOrgsWithoutHouse = 700;
inline constexpr int kHighestOrgHouse = 343;
inline constexpr int kLowerCaseOrgNames = 5;
inline constexpr int kEmptyDepartments = 2266;
inline constexpr int kLowerCaseDepartments = 20;
inline constexpr int kLongestDepartment = 40;

}  // namespace dornvale::datagen::figures
