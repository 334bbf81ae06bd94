// Builds the six data resources byte by byte for tests. Texts are written as UTF-8 in the
// tests and stored as Windows-1251, exactly as the shipped resources hold them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/Cp1251.h"
#include "data/ResourceSet.h"

namespace dornvale::test {

// A text field: one length byte, then the Windows-1251 bytes.
inline std::string text(std::string_view utf8) {
    const std::string s = utf8ToCp1251(utf8).bytes();
    return std::string(1, static_cast<char>(s.size())) + s;
}

inline std::string u16(int value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

inline std::string typeRecord(std::string_view code2, std::string_view name) {
    return std::string(code2) + text(name);
}
inline std::string townRecord(std::string_view code4, std::string_view name) {
    return std::string(code4) + text(name);
}
inline std::string streetRecord(std::string_view code4, std::string_view name,
                                std::string_view type2) {
    return std::string(code4) + text(name) + std::string(type2);
}

struct KV {
    std::string_view fam = "ИВАНОВ", i = "А", o = "Б";
    std::string_view street = "0000", house = "000";
    std::string_view idom = "", korp = "", nkv = "", tel = "12345";
    std::string_view town = "0051";
};
inline std::string kvRecord(const KV& r) {
    return text(r.fam) + utf8ToCp1251(r.i).bytes() + utf8ToCp1251(r.o).bytes() +
           std::string(r.street) + std::string(r.house) + text(r.idom) + text(r.korp) +
           text(r.nkv) + text(r.tel) + std::string(r.town);
}

struct Org {
    int id = 1;
    std::string_view name = "ШКОЛА N 1";
    int street = 0;
    std::string_view house = "000";
    std::string_view idom = "", korp = "", nkv = "";
    int town = 51;
};
inline std::string orgRecord(const Org& r) {
    return u16(r.id) + text(r.name) + u16(r.street) + std::string(r.house) + text(r.idom) +
           text(r.korp) + text(r.nkv) + u16(r.town);
}

inline std::string otdelRecord(std::string_view tel, int id, std::string_view dept) {
    return text(tel) + u16(id) + text(dept);
}

// A resource set of the given bytes; pass std::nullopt-like absence by leaving a name out.
struct Resources {
    std::string MAINDATA, TYPE, TOWNS, STREET, ORG, OTDEL;
    ResourceSet set() const {
        ResourceSet s;
        s.addOwned("MAINDATA", MAINDATA);
        s.addOwned("TYPE", TYPE);
        s.addOwned("TOWNS", TOWNS);
        s.addOwned("STREET", STREET);
        s.addOwned("ORG", ORG);
        s.addOwned("OTDEL", OTDEL);
        return s;
    }
    // The same set without the named resource.
    ResourceSet without(std::string_view name) const {
        ResourceSet s;
        const std::pair<std::string_view, const std::string*> all[] = {
            {"MAINDATA", &MAINDATA}, {"TYPE", &TYPE}, {"TOWNS", &TOWNS},
            {"STREET", &STREET},     {"ORG", &ORG},   {"OTDEL", &OTDEL}};
        for (const auto& [n, bytes] : all)
            if (n != name) s.addOwned(n, *bytes);
        return s;
    }
};

// A small directory: two towns, a few street types and streets, residents, organizations.
inline Resources smallDirectory() {
    Resources r;
    r.TYPE = typeRecord("01", "УЛ.") + typeRecord("07", "ПЕР.");
    r.TOWNS = townRecord("0000", "НЕТ В СПРАВ.") + townRecord("0051", "ДОРНВЕЙЛ") +
              townRecord("0107", "ЖУКОВО");
    r.STREET = streetRecord("0706", "КОЛЬЦОВА", "01") + streetRecord("0012", "3 ИЮЛЯ", "07") +
               streetRecord("0706", "ТОЛСТОГО", "01") + streetRecord("0400", "ЛЕСНАЯ", "00");
    // One record a line reads best.
    // clang-format off
    r.MAINDATA =
        kvRecord({.fam = "АБРАМОВ", .street = "0706", .house = "012", .idom = "А",
                  .korp = "2", .nkv = "15", .tel = "23456"}) +
        kvRecord({.fam = "ИВАНОВ", .i = "П", .o = "С", .street = "0012", .house = "005",
                  .tel = "512345"}) +
        kvRecord({.fam = "ИВАНОВА", .i = " ", .o = "Е", .street = "0000", .house = "105",
                  .nkv = "7", .tel = "15050", .town = "0107"}) +
        kvRecord({.fam = "ПЕТРОВ", .i = "А", .o = "В", .street = "0400", .house = "050",
                  .idom = "/2", .tel = "55555"});
    r.ORG = orgRecord({.id = 877, .name = "ЗАВОД ИСКРА", .street = 12, .house = "007",
                       .nkv = "ком5", .town = 40004}) +
            orgRecord({.id = 3, .name = "Поликлиника N 2", .street = 400, .house = "343",
                       .korp = "8п", .town = 107});
    r.OTDEL = otdelRecord("41234", 877, "ПРИЕМНАЯ") + otdelRecord("412345", 3, "") +
              otdelRecord("23456", 877, "ОТК *");
    // clang-format on
    return r;
}

}  // namespace dornvale::test
