/*
 * Parses the arguments of the `search` and `find` commands into option structs and runs them on a
 * loaded directory, printing the result grid as TSV or CSV. Search options are matched against a
 * table that maps each name to a dialog field through member pointers. Because `--org` may appear
 * anywhere, the table check runs only after every argument is read. Find joins its plain words
 * into one line. A command parses first and runs only on success; its exit status is 0 when
 * something was found and 1 otherwise.
 */
#include "cli/CliSearch.h"

#include "data/Cp1251.h"
#include "search/QuickSearch.h"
#include "view/ListFile.h"

namespace dornvale {
namespace {

// Which table's panel of the search dialog holds a field. The window ignores the hidden
// panel; a script that names a field of the other table would get a wrong answer, so the
// CLI refuses it.
enum class Panel { Residential, Organization, Both };

// The dialog field each text option fills; --phone fills both phone fields, since the
// table chosen decides which one the query reads.
struct TextOption {
    std::string_view name;
    // The field that receives the converted value.
    Cp1251String SearchDialogFields::*field;
    Panel panel = Panel::Both;
    // Null except for `--phone`, whose value is copied here as well.
    Cp1251String SearchDialogFields::*alsoField = nullptr;
};
constexpr TextOption kTextOptions[] = {
    {"--fam", &SearchDialogFields::FAM, Panel::Residential},
    {"--i", &SearchDialogFields::I, Panel::Residential},
    {"--o", &SearchDialogFields::O, Panel::Residential},
    {"--name", &SearchDialogFields::NAMEORG, Panel::Organization},
    {"--dept", &SearchDialogFields::OTDELNAME, Panel::Organization},
    {"--street", &SearchDialogFields::STREETNAME},
    {"--house", &SearchDialogFields::NDOM},
    {"--index", &SearchDialogFields::IDOM},
    {"--building", &SearchDialogFields::KORP},
    {"--apartment", &SearchDialogFields::NKV},
    {"--phone", &SearchDialogFields::KVTEL, Panel::Both, &SearchDialogFields::ORGTEL},
    {"--town", &SearchDialogFields::TOWN},
};

}  // namespace

// Builds into the local `o`, so `out` stays unchanged on any usage error.
bool ParseSearchOptions(const std::vector<std::string>& args, SearchOptions& out,
                        std::string& problem) {
    SearchOptions o;
    std::vector<const TextOption*> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--org") {
            o.fields.residential = false;
            continue;
        }
        if (a == "--exact") {
            o.exact = true;
            continue;
        }
        if (a == "--no-dashes") {
            o.dashes = false;
            continue;
        }
        // The three flags above take no value, so every other argument needs a following one. For
        // example, {"--fam"} alone, or an unknown "--x" given last, reports a missing value here.
        if (i + 1 >= args.size()) {
            problem = "search: unknown option or missing value: '" + a + "'";
            return false;
        }
        // Consumes the next argument as the value even if it starts with "--", so "--fam --org"
        // sets FAM to "--org".
        const std::string& value = args[++i];
        if (a == "--format") {
            if (value != "tsv" && value != "csv") {
                problem = "search: --format takes tsv or csv";
                return false;
            }
            o.csv = value == "csv";
            continue;
        }
        const TextOption* option = nullptr;
        for (const TextOption& t : kTextOptions)
            if (t.name == a) option = &t;
        if (!option) {
            problem = "search: unknown option '" + a + "'";
            return false;
        }
        // The UTF-8 argument is stored in the dialog's Cp1251 form.
        o.fields.*option->field = utf8ToCp1251(value);
        if (option->alsoField) o.fields.*option->alsoField = o.fields.*option->field;
        // A repeated option overwrites its field and is checked twice.
        given.push_back(option);
    }
    // --org may come anywhere, so the table is known only now.
    for (const TextOption* option : given) {
        if (option->panel == Panel::Organization && o.fields.residential) {
            problem = "search: " + std::string(option->name) +
                      " is a field of the organization table; add --org";
            return false;
        }
        if (option->panel == Panel::Residential && !o.fields.residential) {
            problem = "search: " + std::string(option->name) +
                      " is a field of the residential table; leave out --org";
            return false;
        }
    }
    out = std::move(o);
    return true;
}

int RunSearchCommand(const Directory& dir, const SearchOptions& options, std::ostream& out,
                     std::ostream& err) {
    ResultList list;
    list.Start();
    const SearchOutcome outcome = RunSearch(dir, list, options.fields, options.exact);
    // The grid goes to `out`; the balloon title and text go to `err`.
    out << ListText(dir, list, options.dashes, options.csv ? ListFormat::kCsv : ListFormat::kTsv);
    out.flush();  // the grid before the outcome when both streams go to one file
    err << outcome.title << '\t' << outcome.text << '\n';
    // The exit status follows the outcome's count, not whether the grid is empty.
    return outcome.found > 0 ? 0 : 1;
}

// Words that do not start with "--", and every word after "--", are joined with single spaces. For
// example, {"ivan", "--org", "petrov"} gives line "ivan petrov" on the organization table.
bool parseFindOptions(const std::vector<std::string>& args, FindOptions& out,
                      std::string& problem) {
    FindOptions o;
    std::string line;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (optionsEnd || !a.starts_with("--")) {
            line.append(line.empty() ? "" : " ").append(a);
        } else if (a == "--") {
            optionsEnd = true;
        } else if (a == "--org") {
            o.residential = false;
        } else if (a == "--no-dashes") {
            o.dashes = false;
        } else if (a == "--format" && i + 1 < args.size() &&
                   (args[i + 1] == "tsv" || args[i + 1] == "csv")) {
            o.csv = args[++i] == "csv";
        } else if (a == "--format") {
            problem = "find: --format takes tsv or csv";
            return false;
        } else {
            problem = "find: unknown option '" + a + "'";
            return false;
        }
    }
    // Converted once, after joining, so the separator spaces are converted with the words.
    o.line = utf8ToCp1251(line);
    out = std::move(o);
    return true;
}

int runFindCommand(const Directory& dir, const FindOptions& options, std::ostream& out) {
    ResultList list;
    list.Start();
    QuickSearch search(dir);
    const int found = search.Run(options.residential ? kResidentialBase : kOrganizationBase,
                                 options.line.view(), list);
    out << ListText(dir, list, options.dashes, options.csv ? ListFormat::kCsv : ListFormat::kTsv);
    // Unlike search, no outcome message is printed.
    return found > 0 ? 0 : 1;
}

}  // namespace dornvale
