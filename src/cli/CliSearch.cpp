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

bool parseSearchOptions(const std::vector<std::string>& args, SearchOptions* out,
                        std::string& problem) {
    SearchOptions o;
    SearchDialogFields& f = o.fields;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--org") {
            f.residential = false;
        } else if (a == "--exact") {
            o.exact = true;
        } else if (a == "--no-dashes") {
            o.dashes = false;
        } else {
            if (i + 1 >= args.size()) {
                problem = "search: unknown option or missing value: '" + a + "'";
                return false;
            }
            const std::string& value = args[i + 1];
            if (a == "--format") {
                if (value != "tsv" && value != "csv") {
                    problem = "search: --format takes tsv or csv";
                    return false;
                }
                o.csv = value == "csv";
                ++i;
                continue;
            }
            const std::string text = utf8ToCp1251(value);
            if (a == "--fam")
                f.FAM = text;
            else if (a == "--i")
                f.I = text;
            else if (a == "--o")
                f.O = text;
            else if (a == "--name")
                f.NAMEORG = text;
            else if (a == "--dept")
                f.OTDELNAME = text;
            else if (a == "--street")
                f.STREETNAME = text;
            else if (a == "--house")
                f.NDOM = text;
            else if (a == "--index")
                f.IDOM = text;
            else if (a == "--building")
                f.KORP = text;
            else if (a == "--apartment")
                f.NKV = text;
            else if (a == "--phone")
                f.KVTEL = f.ORGTEL = text;
            else if (a == "--town")
                f.TOWN = text;
            else {
                problem = "search: unknown option '" + a + "'";
                return false;
            }
            ++i;
        }
    }
    if (out) *out = std::move(o);
    return true;
}

std::string gridText(const Directory& dir, const ResultList& list, bool dashes, bool csv) {
    const int columns = list.ActiveBase == kResidentialBase ? 5 : 6;
    std::string out;
    for (int row = 0; row <= list.ResultCount; ++row) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0) out += csv ? ',' : '\t';
            const std::string cell = GetCellText(dir, list, dashes, c, row);
            if (csv)
                appendCsvField(out, cp1251ToUtf8(cell));
            else
                appendCp1251AsUtf8(out, cell);
        }
        out += csv ? "\r\n" : "\n";
    }
    return out;
}

int runSearchCommand(const Directory& dir, const std::vector<std::string>& args, std::ostream& out,
                     std::ostream& err) {
    SearchOptions o;
    std::string problem;
    if (!parseSearchOptions(args, &o, problem)) {
        err << "dornvale-cli: " << problem << '\n';
        return 2;
    }
    ResultList list;
    list.Start();
    const SearchOutcome outcome = RunSearch(dir, list, o.fields, o.exact);
    out << gridText(dir, list, o.dashes, o.csv);
    err << outcome.title << '\t' << outcome.text << '\n';
    return outcome.found > 0 ? 0 : 1;
}

}  // namespace dornvale
