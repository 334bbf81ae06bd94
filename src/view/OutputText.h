// Directory texts (Windows-1251) as fields of the two line formats that lists are written
// in (dornvale-cli and saved lists), UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace dornvale {

// A field of a tab-separated line. A text never splits a line or a field: a backslash
// becomes "\\", a tab "\t", a line feed "\n", a carriage return "\r", and every other
// control byte (0x00-0x1F, 0x7F and the unassigned 0x98) "\xHH", HH its byte in upper-case
// hex. Only damaged resources hold such bytes; the shipped texts print unchanged.
void AppendTsvField(std::string& out, std::string_view cp1251);

// A field of an RFC 4180 CSV line: quoted, with quotes doubled, when it holds a comma, a
// quote or a control character (line breaks included); otherwise as it is.
void AppendCsvField(std::string& out, std::string_view cp1251);

}  // namespace dornvale
