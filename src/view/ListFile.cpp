/*
 * Renders a result list cell by cell through GetCellText, so the text matches the grid. SaveList
 * writes it with WriteFileAtomically and turns the reported errno code into a Russian reason for
 * the user.
 */
#include "view/ListFile.h"

#include <cerrno>
#include <cstring>

#include "data/AtomicFile.h"
#include "view/CellText.h"
#include "view/OutputText.h"

namespace dornvale {
namespace {

// Common errno values map to a fixed Russian phrase; any other code gets strerror's text.
std::string reasonText(int code) {
    switch (code) {
        case EACCES:
        case EPERM:
            return "нет прав на запись в эту папку";
        case EROFS:
            return "диск доступен только для чтения";
        case EISDIR:
            return "это папка, а не файл";
        case ENOENT:
        case ENOTDIR:
            return "такой папки нет";
        case ENOSPC:
        case EDQUOT:
            return "на диске не хватает места";
        case EFBIG:
            return "файл слишком велик для этого диска";
        case ENAMETOOLONG:
            return "слишком длинное имя файла";
        default:
            return std::strerror(code);
    }
}

}  // namespace

std::string ListText(const Directory& dir, const ResultList& list, bool dashes, ListFormat format) {
    const bool csv = format == ListFormat::kCsv;
    const int columns = list.columnCount();
    std::string out;
    // The bound is inclusive because row 0 is the header: three results give four lines.
    for (int row = 0; row <= list.ResultCount(); ++row) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0) out += csv ? ',' : '\t';
            const Cp1251String cell = GetCellText(dir, list, dashes, c, row);
            if (csv)
                AppendCsvField(out, cell.view());
            else
                AppendTsvField(out, cell.view());
        }
        // Each format ends every line, the last one included, with its own terminator.
        out += csv ? "\r\n" : "\n";
    }
    return out;
}

bool SaveList(const Directory& dir, const ResultList& list, bool dashes, ListFormat format,
              const std::filesystem::path& path, std::string& reason) {
    std::string error;
    // The code is read only when the write fails, and stays 0 unless the writer sets it.
    int code = 0;
    if (WriteFileAtomically(path, ListText(dir, list, dashes, format), error, &code)) return true;
    reason = reasonText(code);
    return false;
}

}  // namespace dornvale
