#include "cli/CliSearch.h"

#include "cli/OutputText.h"
#include "data/Cp1251.h"
#include "view/CellText.h"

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
    Cp1251String SearchDialogFields::*field;
    Panel panel = Panel::Both;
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

bool parseSearchOptions(const std::vector<std::string>& args, SearchOptions& out,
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
        if (i + 1 >= args.size()) {
            problem = "search: unknown option or missing value: '" + a + "'";
            return false;
        }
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
        o.fields.*option->field = utf8ToCp1251(value);
        if (option->alsoField) o.fields.*option->alsoField = o.fields.*option->field;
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

std::string gridText(const Directory& dir, const ResultList& list, bool dashes, bool csv) {
    const int columns = list.columnCount();
    std::string out;
    for (int row = 0; row <= list.ResultCount(); ++row) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0) out += csv ? ',' : '\t';
            const Cp1251String cell = GetCellText(dir, list, dashes, c, row);
            if (csv)
                appendCsvField(out, cell.view());
            else
                appendTsvField(out, cell.view());
        }
        out += csv ? "\r\n" : "\n";
    }
    return out;
}

int runSearchCommand(const Directory& dir, const SearchOptions& options, std::ostream& out,
                     std::ostream& err) {
    ResultList list;
    list.Start();
    const SearchOutcome outcome = RunSearch(dir, list, options.fields, options.exact);
    out << gridText(dir, list, options.dashes, options.csv);
    out.flush();  // the grid before the outcome when both streams go to one file
    err << outcome.title << '\t' << outcome.text << '\n';
    return outcome.found > 0 ? 0 : 1;
}

}  // namespace dornvale
