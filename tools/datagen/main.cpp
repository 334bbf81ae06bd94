// dornvale-datagen OUTDIR: writes the synthetic directory shipped with the program as the
// six resources MAINDATA, TYPE, TOWNS, STREET, ORG and OTDEL. The same bytes every time.
// `--help` prints the usage; any other argument that starts with '-' is refused, so that a
// mistyped option never becomes the name of a folder.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "Figures.h"
#include "Organizations.h"
#include "Places.h"
#include "Residents.h"
#include "Rng.h"
#include "Text.h"

using namespace dornvale::datagen;

namespace {

// Builds one resource's bytes in memory. Each field is either a length-prefixed text, fixed-width
// zero-padded decimal digits, a two-byte number or a single raw byte.
class Writer {
public:
    void text(const std::string& value) {
        // The length is stored in a single byte, so a 300-byte text throws rather than having its
        // length wrap to 44.
        if (value.size() > 255)
            throw GenerationError("a text is longer than its length byte allows");
        bytes_.push_back(static_cast<char>(value.size()));
        bytes_ += value;
    }
    void digitsField(int value, int width) {
        // digits() keeps only the last width digits, so 12345 in a 4-wide field would come out as
        // "2345". A negative value would come out as "0000". The check counts the decimal digits
        // first and throws instead.
        if (value < 0 || std::to_string(value).size() > static_cast<std::size_t>(width))
            throw GenerationError("a code does not fit its field");
        bytes_ += digits(value, width);
    }
    void u16(int value) {
        if (value < 0 || value > 0xFFFF) throw GenerationError("a code does not fit 16 bits");
        // Low byte first: 0x1234 is written as 0x34 then 0x12.
        bytes_.push_back(static_cast<char>(value & 0xFF));
        bytes_.push_back(static_cast<char>(value >> 8));
    }
    void byte(char value) { bytes_.push_back(value); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// name is both the label in error messages and the file name under OUTDIR; expected is the byte
// total the resource must have.
struct Resource {
    const char* name;
    std::string bytes;
    long expected;
};

// Each loop writes one record per element with no separators, in the field order the records are
// read back in. A reordered call here changes the format.
std::vector<Resource> encode(const Places& places, const std::vector<Resident>& people,
                             const Organizations& orgs) {
    using namespace figures;
    Writer type, towns, streets, maindata, org, otdel;
    for (const TypeRecord& t : places.types) {
        type.digitsField(t.code, 2);
        type.text(t.text);
    }
    for (const TownRecord& t : places.towns) {
        towns.digitsField(t.code, 4);
        towns.text(t.name);
    }
    for (const StreetRecord& s : places.streets) {
        streets.digitsField(s.code, 4);
        streets.text(s.name);
        streets.digitsField(s.type, 2);
    }
    for (const Resident& r : people) {
        maindata.text(r.fam);
        maindata.byte(r.i);
        maindata.byte(r.o);
        maindata.digitsField(r.street, 4);
        maindata.digitsField(r.house, 3);
        maindata.text(r.idom);
        maindata.text(r.korp);
        maindata.text(r.nkv);
        maindata.text(r.tel);
        maindata.digitsField(r.town, 4);
    }
    for (const Organization& o : orgs.orgs) {
        org.u16(o.id);
        org.text(o.name);
        org.u16(o.street);
        org.digitsField(o.house, 3);
        org.text(o.idom);
        org.text(o.korp);
        org.text(o.office);
        org.u16(o.town);
    }
    for (const PhoneLine& l : orgs.lines) {
        otdel.text(l.tel);
        otdel.u16(l.id);
        otdel.text(l.department);
    }
    // The counts are checked only after every record has been encoded; main checks the byte totals
    // afterwards.
    if (people.size() != static_cast<std::size_t>(kMaindataRecords) ||
        places.towns.size() != static_cast<std::size_t>(kTownsRecords) ||
        places.streets.size() != static_cast<std::size_t>(kStreetRecords) ||
        orgs.orgs.size() != static_cast<std::size_t>(kOrgRecords) ||
        orgs.lines.size() != static_cast<std::size_t>(kOtdelRecords))
        throw GenerationError("a resource has the wrong number of records");
    // This list order is the order in which main checks sizes and writes files.
    return {{"MAINDATA", maindata.bytes(), kMaindataBytes},
            {"TYPE", type.bytes(), kTypeBytes},
            {"TOWNS", towns.bytes(), kTownsBytes},
            {"STREET", streets.bytes(), kStreetBytes},
            {"ORG", org.bytes(), kOrgBytes},
            {"OTDEL", otdel.bytes(), kOtdelBytes}};
}

constexpr const char* kUsage =
    "usage: dornvale-datagen OUTDIR\n"
    "       dornvale-datagen --help\n"
    "\n"
    "Writes the synthetic Dornvale directory into the existing folder OUTDIR as the six\n"
    "resource files MAINDATA, TYPE, TOWNS, STREET, ORG and OTDEL, replacing files of those\n"
    "names. The bytes are the same on every run and every machine.\n"
    "\n"
    "  --help    print this text and exit\n"
    "\n"
    "A folder whose name starts with '-' is given as ./-name.\n"
    "Exit status: 0 written, 1 generation or writing failed, 2 usage error.\n";

}  // namespace

int main(int argc, char** argv) {
    // `--help` is recognised only as the sole argument. Writing the text to stdout can fail, for
    // example to a closed pipe, and that exits with 1.
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    // This test must follow the `--help` test, since `--help` also starts with '-'. For example,
    // `-o` exits with 2 and creates nothing.
    if (argc == 2 && argv[1][0] == '-') {
        std::fprintf(stderr, "dornvale-datagen: unknown option '%s'\n", argv[1]);
        std::fputs("Try 'dornvale-datagen --help'.\n", stderr);
        return 2;
    }
    // argc is tested first, so argv[1] is read only when it exists. An empty argument would
    // otherwise become the path "/MAINDATA".
    if (argc != 2 || argv[1][0] == '\0') {
        std::fputs("usage: dornvale-datagen OUTDIR\nTry 'dornvale-datagen --help'.\n", stderr);
        return 2;
    }
    try {
        // One generator per part, so that a change in one part leaves the others as they are.
        Rng placeRng(0x446F726E7661'0001ull), peopleRng(0x446F726E7661'0002ull),
            orgRng(0x446F726E7661'0003ull);
        const Places places = makePlaces(placeRng);
        // Residents and organizations both take the phone book by non-const reference, so the
        // order of the two calls is part of the output.
        PhoneBook phones;
        const std::vector<Resident> people = makeResidents(peopleRng, places, phones);
        const Organizations orgs = makeOrganizations(orgRng, places, phones);
        const std::vector<Resource> resources = encode(places, people, orgs);
        // Every size is checked before any file is opened, so a wrong total leaves OUTDIR
        // untouched.
        for (const Resource& r : resources)
            if (static_cast<long>(r.bytes.size()) != r.expected)
                throw GenerationError(std::string(r.name) + " has " +
                                      std::to_string(r.bytes.size()) + " bytes instead of " +
                                      std::to_string(r.expected));
        for (const Resource& r : resources) {
            const std::string path = std::string(argv[1]) + "/" + r.name;
            // trunc replaces an older file of the same name. If OUTDIR is missing, the open fails,
            // the stream is left failed and the flush below reports it.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(r.bytes.data(), static_cast<std::streamsize>(r.bytes.size()));
            // Files written earlier in the loop stay in place when a later one fails.
            if (!out.flush()) throw GenerationError("cannot write " + path);
        }
    } catch (const std::exception& e) {
        // Generation and writing errors both end here with status 1, as the usage text promises.
        std::fprintf(stderr, "dornvale-datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
