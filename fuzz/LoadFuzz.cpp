// Arbitrary bytes as the six data resources: decoding, the lists, a search and the cell
// texts must stay inside every buffer and table whatever the bytes say.
//
// Input: one byte whose low six bits say which resources are present (MAINDATA, TYPE,
// TOWNS, STREET, ORG, OTDEL), then for each present one a 16-bit little-endian length and
// that many bytes (cut to what remains). What is left over becomes a search pattern.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/LoadDataBase.h"
#include "search/DirectorySearch.h"
#include "view/CellText.h"

using namespace dornvale;

namespace {

struct Silent : DamageReporter {
    void reportDamage() override { ++count; }
    int count = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned mask = data[0];
    size_t pos = 1;
    ResourceSet set;
    for (size_t i = 0; i < kResourceNames.size(); ++i) {
        if (!(mask & (1u << i))) continue;
        size_t length = 0;
        if (pos + 2 <= size) {
            length = data[pos] | (data[pos + 1] << 8);
            pos += 2;
        }
        if (length > size - pos) length = size - pos;
        set.addOwned(kResourceNames[i],
                     std::string(reinterpret_cast<const char*>(data) + pos, length));
        pos += length;
    }
    const std::string rest(reinterpret_cast<const char*>(data) + pos, size - pos);

    Silent damage;
    const Directory dir = LoadDataBase(set, &damage);

    // Every text a record holds must be readable.
    size_t sum = 0;
    for (int r = 0; r < 8; ++r) {
        for (std::string_view f :
             {dir.KVBase[r].FAM, dir.KVBase[r].STREETNAME, dir.KVBase[r].NDOM, dir.KVBase[r].TOWN,
              dir.ORGBase[r].NAMEORG, dir.ORGBase[r].STREETNAME, dir.ORGBase[r].TOWN})
            for (char c : f) sum += static_cast<unsigned char>(c);
    }
    for (const auto& s : dir.TownList) sum += s.size();
    for (const auto& s : dir.StreetList) sum += s.size();

    ResultList list;
    TSearchDataBase q;
    q.FAM = rest;
    q.NAMEORG = rest;
    q.I = rest.substr(0, 1);
    SearchKV(dir, list, q, (mask & 0x40) != 0);
    for (int row = 0; row <= 3; ++row)
        for (int c = 0; c < 6; ++c) sum += GetCellText(dir, list, true, c, row).bytes().size();
    SearchORG(dir, list, q, (mask & 0x80) != 0);
    for (int row = 0; row <= 3; ++row)
        for (int c = 0; c < 6; ++c) sum += GetCellText(dir, list, false, c, row).bytes().size();
    return sum == 1 ? 1 : 0;  // keeps the reads; libFuzzer ignores the value
}
