#include "cli/Cli.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliSearch.h"
#include "data/AtomicFile.h"
#include "data/Cp1251.h"
#include "data/LoadDataBase.h"

namespace dornvale {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitDamaged = 3;
constexpr int kExitIo = 4;

constexpr std::string_view kHelp = R"(Usage: dornvale-cli [--resources DIR] COMMAND [ARGS]

The Dornvale telephone directory as text, for scripts, export and checking. All output is
UTF-8; fields are separated by tabs, one record a line.

Global option (before the command):
  --resources DIR   read the six data resources from the files MAINDATA, TYPE, TOWNS,
                    STREET, ORG and OTDEL in DIR instead of the embedded ones; a missing
                    file is an absent resource

Commands:
  dump kv           every residential table record (64952 lines, unfilled ones too), in
                    record order: record number (from 0), FAM, I, O, STREETNAME, NDOM, IDOM,
                    KORP, NKV, TEL, TOWN
  dump org          every organization line (9956 lines): record number, NAMEORG,
                    STREETNAME, OTDELNAME, NDOM, IDOM, KORP, NKV, TEL, TOWN
  towns             the items of the search dialog's town box, one a line, in list order
  streets           the items of the search dialog's street box, one a line, in list order
  extract DIR2      write the resources in use (the embedded ones unless --resources) as
                    files named MAINDATA, TYPE, TOWNS, STREET, ORG and OTDEL into DIR2
  search [OPTIONS]  search as the search dialog closed with OK would; see below
  --help            this text

Search options (texts are UTF-8, any case, with the wildcards * and ?):
  --org             search the organization table (default: the residential table)
  --exact           exact search (default: the text may stand anywhere in the field)
  --no-dashes       print phones as stored, without dashes
  --format tsv|csv  tab-separated lines (default) or RFC 4180 CSV
  --fam T --i T --o T          surname and initials (residential table only)
  --name T --dept T            organization name and department (organization table only)
  --street T --house T --index T --building T --apartment T --phone T --town T
                               address and phone (either table)
  When the chosen table has no match, the other table is searched with the address and
  phone fields alone. stdout gets the resulting grid: the header row, then one line per
  row. stderr gets one line: the outcome's title, a tab, its text.

Exit status:
  0  success (search: something was found)
  1  search: nothing was found
  2  usage error (unknown command or option, missing argument)
  3  a data resource that the program cannot work without is missing (the message comes
     first on stderr; the command still runs on what loaded)
  4  the --resources folder does not exist, or a file could not be read or written
)";

class CliDamage : public DamageReporter {
public:
    explicit CliDamage(std::ostream& err) : err_(err) {}
    void reportDamage() override {
        damaged = true;
        err_ << kDamageText << '\n';
    }
    bool damaged = false;

private:
    std::ostream& err_;
};

void appendField(std::string& out, std::string_view cp1251) {
    out.push_back('\t');
    appendCp1251AsUtf8(out, cp1251);
}

std::string dumpKV(const Directory& dir) {
    std::string out;
    out.reserve(4 * 1024 * 1024);
    for (std::size_t r = 0; r < dir.KVBase.size(); ++r) {
        const TKVBase& k = dir.KVBase[r];
        out += std::to_string(r);
        appendField(out, k.FAM);
        appendField(out, std::string_view(&k.I, 1));
        appendField(out, std::string_view(&k.O, 1));
        for (std::string_view f : {k.STREETNAME, k.NDOM, k.IDOM, k.KORP, k.NKV, k.TEL, k.TOWN})
            appendField(out, f);
        out.push_back('\n');
    }
    return out;
}

std::string dumpORG(const Directory& dir) {
    std::string out;
    out.reserve(1024 * 1024);
    for (std::size_t r = 0; r < dir.ORGBase.size(); ++r) {
        const TORGBase& o = dir.ORGBase[r];
        out += std::to_string(r);
        for (std::string_view f :
             {o.NAMEORG, o.STREETNAME, o.OTDELNAME, o.NDOM, o.IDOM, o.KORP, o.NKV, o.TEL, o.TOWN})
            appendField(out, f);
        out.push_back('\n');
    }
    return out;
}

std::string lines(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) {
        appendCp1251AsUtf8(out, item);
        out.push_back('\n');
    }
    return out;
}

int extract(const ResourceSet& set, const std::string& folder, std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        err << "dornvale-cli: " << folder << ": " << ec.message() << '\n';
        return kExitIo;
    }
    for (std::string_view name : kResourceNames) {
        const auto bytes = set.find(name);
        if (!bytes) continue;
        std::string error;
        if (!WriteFileAtomically(std::filesystem::path(folder) / std::string(name), *bytes, error)) {
            err << "dornvale-cli: " << error << '\n';
            return kExitIo;
        }
    }
    return kExitOk;
}

int usage(std::ostream& err, const std::string& message) {
    err << "dornvale-cli: " << message << "\nTry 'dornvale-cli --help'.\n";
    return kExitUsage;
}

}  // namespace

int runCli(int argc, char** argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::size_t i = 0;
    std::string resourcesDir;
    bool haveResourcesDir = false;
    while (i < args.size() && args[i].starts_with("-")) {
        if (args[i] == "--help" || args[i] == "-h") {
            out << kHelp;
            return kExitOk;
        }
        if (args[i] == "--resources") {
            if (i + 1 >= args.size()) return usage(err, "--resources needs a folder");
            resourcesDir = args[i + 1];
            haveResourcesDir = true;
            i += 2;
            continue;
        }
        return usage(err, "unknown option '" + args[i] + "'");
    }
    if (i >= args.size()) return usage(err, "no command given");
    const std::string command = args[i++];
    const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());

    // Check the command line before any work is done.
    SearchOptions searchOptions;
    if (command == "dump") {
        if (rest.size() != 1 || (rest[0] != "kv" && rest[0] != "org"))
            return usage(err, "dump takes one argument: kv or org");
    } else if (command == "towns" || command == "streets") {
        if (!rest.empty()) return usage(err, command + " takes no arguments");
    } else if (command == "extract") {
        if (rest.size() != 1) return usage(err, "extract takes one argument: a folder");
    } else if (command == "search") {
        std::string problem;
        if (!parseSearchOptions(rest, searchOptions, problem)) return usage(err, problem);
    } else {
        return usage(err, "unknown command '" + command + "'");
    }

    ResourceSet resources;
    if (haveResourcesDir) {
        std::string error;
        if (!ResourceSet::fromFolder(resourcesDir, resources, &error)) {
            err << "dornvale-cli: " << error << '\n';
            return kExitIo;
        }
    } else {
        resources = ResourceSet::embedded();
    }

    if (command == "extract") return extract(resources, rest[0], err);

    CliDamage damage(err);
    const Directory dir = LoadDataBase(resources, &damage);
    int status = kExitOk;
    if (command == "dump") {
        out << (rest[0] == "kv" ? dumpKV(dir) : dumpORG(dir));
    } else if (command == "towns") {
        out << lines(dir.TownList);
    } else if (command == "streets") {
        out << lines(dir.StreetList);
    } else {
        status = runSearchCommand(dir, searchOptions, out, err);
    }
    out.flush();
    return damage.damaged ? kExitDamaged : status;
}

}  // namespace dornvale
