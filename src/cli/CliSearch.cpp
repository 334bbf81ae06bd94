#include "cli/CliSearch.h"

#include "data/Cp1251.h"
#include "view/CellText.h"

namespace dornvale {
namespace {

// A CSV field, quoted when it holds a comma, a quote or a line break.
void appendCsvField(std::string& out, const std::string& utf8) {
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) {
        out += utf8;
        return;
    }
    out += '"';
    for (char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

// The dialog field each text option fills; --phone fills both phone fields, since the
// table chosen decides which one the query reads.
struct TextOption {
    std::string_view name;
    Cp1251String SearchDialogFields::*field;
    Cp1251String SearchDialogFields::*alsoField = nullptr;
};
constexpr TextOption kTextOptions[] = {
    {"--fam", &SearchDialogFields::FAM},
    {"--i", &SearchDialogFields::I},
    {"--o", &SearchDialogFields::O},
    {"--name", &SearchDialogFields::NAMEORG},
    {"--dept", &SearchDialogFields::OTDELNAME},
    {"--street", &SearchDialogFields::STREETNAME},
    {"--house", &SearchDialogFields::NDOM},
    {"--index", &SearchDialogFields::IDOM},
    {"--building", &SearchDialogFields::KORP},
    {"--apartment", &SearchDialogFields::NKV},
    {"--phone", &SearchDialogFields::KVTEL, &SearchDialogFields::ORGTEL},
    {"--town", &SearchDialogFields::TOWN},
};

bool parseSearchOptions(const std::vector<std::string>& args, SearchOptions& out,
                        std::string& problem) {
    SearchOptions o;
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
    }
    out = std::move(o);
    return true;
}

std::string gridText(const Directory& dir, const ResultList& list, bool dashes, bool csv) {
    const int columns = list.ActiveBase() == kResidentialBase ? 5 : 6;
    std::string out;
    for (int row = 0; row <= list.ResultCount(); ++row) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0) out += csv ? ',' : '\t';
            const Cp1251String cell = GetCellText(dir, list, dashes, c, row);
            if (csv)
                appendCsvField(out, cp1251ToUtf8(cell));
            else
                appendCp1251AsUtf8(out, cell.view());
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
    err << outcome.title << '\t' << outcome.text << '\n';
    return outcome.found > 0 ? 0 : 1;
}

}  // namespace dornvale
