/*
 * Runs the command-line tool. run parses the global options, checks the command and its arguments,
 * and loads the resource set from a folder or the embedded one. It then either extracts the set,
 * or loads the directory and prints a dump, a list or a search result. Damage found while loading
 * is reported through CliDamage and turns the exit status into 3, whatever the command returned.
 * RunCli wraps run and flushes both streams, so a failed write of the output ends in status 4 even
 * after a successful command.
 */
#include "cli/Cli.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliSearch.h"
#include "cli/FdOutput.h"
#include "data/AtomicFile.h"
#include "data/LoadDataBase.h"
#include "view/OutputText.h"

namespace dornvale {
namespace {

// Status 1 has no constant here: run passes on whatever the search and find runners return.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitDamaged = 3;
constexpr int kExitIo = 4;

// Taken from the DORNVALE_VERSION macro, which the build must define for this line to compile.
constexpr std::string_view kVersion = DORNVALE_VERSION;

constexpr std::string_view kHelp = R"(Usage: dornvale-cli [--resources DIR] COMMAND [ARGS]

The Dornvale telephone directory as text, for scripts, export and checking. All output is
UTF-8, one record a line, fields separated by tabs. Inside a text a backslash is written
as \\, a tab as \t, a line feed as \n, a carriage return as \r and any other control
byte as \xHH (its Windows-1251 byte in hex), so a text never splits a line or a field;
only damaged resources hold such bytes. (--format csv quotes such a field instead.)

Global option (before the command):
  --resources DIR   read the six data resources from the files MAINDATA, TYPE, TOWNS,
                    STREET, ORG and OTDEL in DIR instead of the embedded ones; a missing
                    file is an absent resource; a file that is not a regular file is
                    refused without being read, and so is one larger than 64 MiB
                    (MAINDATA, ORG, OTDEL) or 512 KiB (TYPE, TOWNS, STREET)

Commands:
  dump kv           every residential table record (64952 lines, unfilled ones too), in
                    record order: record number (from 0), FAM, I, O, STREETNAME, NDOM, IDOM,
                    KORP, NKV, TEL, TOWN; the initials of an unfilled record are empty
  dump org          every organization line (9956 lines): record number, NAMEORG,
                    STREETNAME, OTDELNAME, NDOM, IDOM, KORP, NKV, TEL, TOWN
  towns             the items of the search dialog's town box, one a line, in list order
  streets           the items of the search dialog's street box, one a line, in list order
  extract DIR2      write the resources in use (the embedded ones unless --resources) as
                    files named MAINDATA, TYPE, TOWNS, STREET, ORG and OTDEL into DIR2; all
                    six are written to temporary files first and put in place only when
                    all are written, so DIR2 never holds a mix of two sets; a set that
                    lacks a resource is refused (status 3) and nothing is written
  search [OPTIONS]  search as the search dialog closed with OK would; see below
  find [--org] [--no-dashes] [--format tsv|csv] [--] WORDS...
                    the quick search of the main window's search line over the
                    residential table (--org: the organization table): the rows in
                    which every word stands, in any order and any case (Ё as Е), in
                    one of the cells as the grid shows them (name, or organization and
                    department; town; address such as "УЛ. САДОВАЯ д.12 кв.5") or in
                    the phone with or without dashes; * and ? work inside a word, within
                    one cell. No words: the whole table. Prints the grid as search does,
                    without the outcome line on stderr; exits 1 when nothing matches
  --help            this text
  --version         the program's name and version

Search options (texts are UTF-8, any case, with the wildcards * and ?):
  --org             search the organization table (default: the residential table)
  --exact           exact search (default: the text may stand anywhere in the field)
  --no-dashes       print phones as stored, without dashes
  --format tsv|csv  tab-separated lines (default) or RFC 4180 CSV
  --fam T --i T --o T          surname and initials: residential table, not with --org
  --name T --dept T            organization name and department: only with --org
  --street T --house T --index T --building T --apartment T --phone T --town T
                               address and phone (either table)
  stdout gets the resulting grid: the header row, then one line per row. stderr gets
  one line: the outcome's title, a tab, its text.

  What the results depend on:
  - Without --exact every text T is searched as *T*. So "петров" finds ПЕТРОВ and
    ПЕТРОВА, but "петров*" (*ПЕТРОВ**) needs at least one character after ПЕТРОВ and
    does not find ПЕТРОВ itself; "*" alone finds only records whose field is not empty.
  - An initial (--i, --o) of more than one character sets no condition at all.
  - The directory holds Windows-1251 text: a field holding a character outside it
    matches no record (it is never taken as a wildcard).
  - Ё is read as Е (the directory spells every name with Е). In --phone the characters
    - ( ) . and spaces are left out: "2-07-77" finds the phone 20777.
  - When the chosen table has no match, the other table is searched by the address and
    phone options alone; the header row (ФИО or Организация) tells which table answered.
    When none of those options is given, nothing is found: a search by surname or
    organization name alone that finds nobody prints the chosen table's header and
    exits 1.

Exit status:
  0  success (search: something was found, possibly in the other table)
  1  search: nothing was found in either table; find: no row matches
  2  usage error (unknown command or option, missing argument, a search option of the
     other table)
  3  a data resource that the program cannot work without is missing: its message comes
     first on stderr, then "missing: " and the absent resources in lookup order; the
     command still runs on what loaded. extract refuses any incomplete set with 3
  4  a file could not be read or written: the --resources folder cannot be used, a
     resource file is unreadable, not a regular file or too large, a file cannot be
     extracted, or the output cannot be written (a full disk, for instance)
)";

// Reports the program's damage and then what is missing: every absent resource, in
// lookup order.
class CliDamage : public DamageReporter {
public:
    // Holds a reference to the resource set, so the set must outlive the reporter; in run both
    // live to the end.
    CliDamage(std::ostream& err, const ResourceSet& resources) : err_(err), set_(resources) {}
    void reportDamage() override {
        // Set before writing, so that run can turn the exit status into 3 whatever the command
        // itself returned.
        damaged = true;
        err_ << kDamageText << '\n' << missingLine(set_) << '\n';
    }
    static std::string missingLine(const ResourceSet& set) {
        std::string line = "missing: ";
        const std::vector<std::string_view> names = set.missing();
        // Only the first name goes without a separator: with TYPE and ORG missing the line is
        // "missing: TYPE, ORG".
        for (std::size_t i = 0; i < names.size(); ++i) line.append(i ? ", " : "").append(names[i]);
        return line;
    }
    bool damaged = false;

private:
    std::ostream& err_;
    const ResourceSet& set_;
};

// Only these four count. A set lacking only ORG or OTDEL is incomplete but not essential-lacking,
// so extract refuses it without the damage text.
bool lacksEssential(const ResourceSet& set) {
    for (std::string_view name : {"MAINDATA", "TYPE", "TOWNS", "STREET"})
        if (!set.find(name)) return true;
    return false;
}

std::string dumpKV(const Directory& dir) {
    std::string out;
    // Reserved up front, since the residential dump runs to some 65,000 lines.
    out.reserve(4 * 1024 * 1024);
    // The initials are single chars. The view points into the local copy k, which lives through
    // the field loop, and a NUL initial gives an empty field.
    const auto initial = [](const char& c) {
        return c == '\0' ? std::string_view() : std::string_view(&c, 1);  // unfilled: empty
    };
    for (std::size_t r = 0; r < dir.KVBase.size(); ++r) {
        const TKVBase k = dir.KVBase[r];
        // Each line starts with the record's index from 0, followed by ten tab-led fields.
        out += std::to_string(r);
        for (std::string_view f : {k.FAM, initial(k.I), initial(k.O), k.STREETNAME, k.NDOM, k.IDOM,
                                   k.KORP, k.NKV, k.TEL, k.TOWN}) {
            out.push_back('\t');
            AppendTsvField(out, f);
        }
        out.push_back('\n');
    }
    return out;
}

std::string dumpORG(const Directory& dir) {
    std::string out;
    // Same shape as dumpKV with nine fields; the organization dump is smaller, so 1 MiB is
    // reserved.
    out.reserve(1024 * 1024);
    for (std::size_t r = 0; r < dir.ORGBase.size(); ++r) {
        const TORGBase o = dir.ORGBase[r];
        out += std::to_string(r);
        for (std::string_view f :
             {o.NAMEORG, o.STREETNAME, o.OTDELNAME, o.NDOM, o.IDOM, o.KORP, o.NKV, o.TEL, o.TOWN}) {
            out.push_back('\t');
            AppendTsvField(out, f);
        }
        out.push_back('\n');
    }
    return out;
}

std::string lines(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) {
        // List items go through the same field writer as the dumps, one item to a line.
        AppendTsvField(out, item);
        out.push_back('\n');
    }
    return out;
}

// All six files or none: an incomplete set would leave DIR2 mixing the new files with
// older ones, which would then load as a directory nobody extracted.
int extract(const ResourceSet& set, const std::string& folder, std::ostream& err) {
    // Checked before anything touches the disk, so a refused set does not even create the folder.
    if (!set.missing().empty()) {
        // The damage text appears only when one of the four essential resources is absent; the
        // missing line always appears.
        if (lacksEssential(set)) err << kDamageText << '\n';
        err << CliDamage::missingLine(set) << "\ndornvale-cli: extract: the resource set is "
            << "incomplete; nothing was written\n";
        return kExitDamaged;
    }
    std::error_code ec;
    // An existing folder is no error for create_directories; only a failure to create it sets ec.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        err << "dornvale-cli: " << folder << ": " << ec.message() << '\n';
        // A folder that cannot be created gives status 4 before any file is staged.
        return kExitIo;
    }
    AtomicFileSet files;
    std::string error;
    // Files are added in kResourceNames order; one that fails to stage ends the extraction before
    // commit is reached.
    for (std::string_view name : kResourceNames) {
        if (!files.add(std::filesystem::path(folder) / std::string(name), *set.find(name), error)) {
            err << "dornvale-cli: " << error << "; nothing was written\n";
            return kExitIo;
        }
    }
    // Only commit puts the staged files in place; if it fails, the error is reported with status
    // 4.
    if (!files.commit(error)) {
        err << "dornvale-cli: " << error << '\n';
        return kExitIo;
    }
    return kExitOk;
}

// Why a stream could not be written.
std::string writeFailure(const std::ostream& stream) {
    // Only an FdOutputBuffer records the system error; any other buffer, or one whose error is 0,
    // gives the generic text.
    const auto* fd = dynamic_cast<const FdOutputBuffer*>(stream.rdbuf());
    return fd && fd->error() ? std::strerror(fd->error()) : "write error";
}

int usage(std::ostream& err, const std::string& message) {
    // Every usage error names the problem and points to --help, with status 2.
    err << "dornvale-cli: " << message << "\nTry 'dornvale-cli --help'.\n";
    return kExitUsage;
}

// Runs the command; what it writes is checked by RunCli.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::size_t i = 0;
    std::string resourcesDir;
    bool haveResourcesDir = false;
    // Global options are read only while arguments start with '-'; the first other argument is the
    // command. For ["--resources", "d", "search", "--fam", "x"], i ends at 2 and rest is ["--fam",
    // "x"].
    while (i < args.size() && args[i].starts_with("-")) {
        // Help and version answer at once, before any command is checked or any resource is read.
        if (args[i] == "--help" || args[i] == "-h") {
            out << kHelp;
            return kExitOk;
        }
        if (args[i] == "--version") {
            out << "dornvale-cli " << kVersion << '\n';
            return kExitOk;
        }
        if (args[i] == "--resources") {
            if (i + 1 >= args.size()) return usage(err, "--resources needs a folder");
            resourcesDir = args[i + 1];
            haveResourcesDir = true;
            i += 2;
            continue;
        }
        // Any other leading dash, a lone "-" included, is a usage error.
        return usage(err, "unknown option '" + args[i] + "'");
    }
    if (i >= args.size()) return usage(err, "no command given");
    const std::string command = args[i++];
    const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());

    // Check the command line before any work is done.
    SearchOptions searchOptions;
    FindOptions findOptions;
    // Each command's argument count or options are checked here; search and find options are
    // parsed into the structs used after loading.
    if (command == "dump") {
        if (rest.size() != 1 || (rest[0] != "kv" && rest[0] != "org"))
            return usage(err, "dump takes one argument: kv or org");
    } else if (command == "towns" || command == "streets") {
        if (!rest.empty()) return usage(err, command + " takes no arguments");
    } else if (command == "extract") {
        if (rest.size() != 1) return usage(err, "extract takes one argument: a folder");
    } else if (command == "search") {
        std::string problem;
        if (!ParseSearchOptions(rest, searchOptions, problem)) return usage(err, problem);
    } else if (command == "find") {
        std::string problem;
        if (!parseFindOptions(rest, findOptions, problem)) return usage(err, problem);
    } else {
        return usage(err, "unknown command '" + command + "'");
    }

    ResourceSet resources;
    if (haveResourcesDir) {
        std::string error;
        // A resource folder that cannot be used gives status 4 before any command runs.
        if (!ResourceSet::fromFolder(resourcesDir, resources, &error)) {
            err << "dornvale-cli: " << error << '\n';
            return kExitIo;
        }
    } else {
        resources = ResourceSet::embedded();
    }

    // extract never loads the directory, so it reports missing resources itself rather than
    // through CliDamage.
    if (command == "extract") return extract(resources, rest[0], err);

    CliDamage damage(err, resources);
    // Damage goes to CliDamage while loading; the command below still runs on the directory that
    // results.
    const Directory dir = LoadDataBase(resources, &damage);
    int status = kExitOk;
    if (command == "dump") {
        // rest[0] is kv or org, as checked above.
        out << (rest[0] == "kv" ? dumpKV(dir) : dumpORG(dir));
    } else if (command == "towns") {
        out << lines(dir.TownList);
    } else if (command == "streets") {
        out << lines(dir.StreetList);
    } else if (command == "find") {
        status = runFindCommand(dir, findOptions, out);
    } else {
        status = RunSearchCommand(dir, searchOptions, out, err);
    }
    // Damage wins over the command's own status: a search that found rows still exits with 3.
    return damage.damaged ? kExitDamaged : status;
}

}  // namespace

int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // argv[0], the program's name, is skipped.
    const int status = run(std::vector<std::string>(argv + 1, argv + argc), out, err);
    // Output that did not reach its file is an error, never a success.
    if (!out.flush()) {
        // The reason goes to err, which is flushed so that it is written out before status 4 is
        // returned.
        err << "dornvale-cli: cannot write the output: " << writeFailure(out) << '\n';
        err.flush();
        return kExitIo;
    }
    if (!err.flush()) return kExitIo;  // nowhere left to say so
    return status;
}

}  // namespace dornvale
