// A profile (INI) file read and changed the way the Windows profile functions do it, so that a
// settings file moved between systems behaves the same everywhere:
//
// - section and key names are compared without regard to case (Windows-1251 letters);
// - names and values are trimmed of surrounding spaces and tabs, and one pair of matching
//   surrounding quotes ('...' or "...") is removed from a value;
// - a line whose first non-blank character is ';' is a comment;
// - of duplicate sections or keys the first one counts, for reading and for writing;
// - an integer is decimal, or hexadecimal with the prefix "$" or "0x"; a value that is no
//   integer gives the caller's default; a Boolean is true for any integer but 0;
// - a text is read up to 2047 characters;
// - an existing key is changed in place, a new key is appended to its section after its
//   last line, a missing section is appended at the end of the file;
// - every line that is not written keeps its bytes and its own line ending.
//
// Texts are Windows-1251 bytes, as in the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dornvale {

// The longest text a read returns.
inline constexpr std::size_t kProfileTextLimit = 2047;

class ProfileFile {
public:
    // An empty file.
    ProfileFile() = default;
    // A file with these bytes.
    explicit ProfileFile(std::string_view bytes);

    // The file at `path`. A missing or unreadable file, a link, a file that is not a regular
    // one and a file too large to be a profile all read as empty; only a missing file or a
    // regular file that could be read counts as loaded (see Save).
    static ProfileFile Load(const std::filesystem::path& path);

    // Writes the whole file atomically beside the old one and renames it over it; a link at
    // the path is replaced, not followed. Writes nothing and returns false when the file
    // exists but could not be read by Load, when it is not writable, or when the folder is
    // not writable.
    bool Save(const std::filesystem::path& path) const;

    // The text of a key, trimmed, unquoted and cut to kProfileTextLimit; nullopt when the
    // section or the key is missing. A key with an empty value exists.
    std::optional<std::string> ReadText(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // The file's bytes as they are now.
    std::string Bytes() const;

private:
    // The file is kept as its bytes alone, searched afresh by each call: its memory is the
    // file's size, whatever its lines, and a search runs at memchr speed over blank lines.
    struct Line {           // [start, textEnd) the text, [textEnd, end) its line ending
        std::size_t start;  // "\r\n", "\n", "\r" or none (the last line of a file)
        std::size_t textEnd;
        std::size_t end;
    };
    struct Range {  // a section: its header line, and where its last line ends
        Line header;
        std::size_t end;
    };

    Line LineAt(std::size_t start) const;
    std::string_view Text(const Line& line) const;
    std::size_t NextHeader(std::size_t from) const;
    std::optional<Range> FindSection(std::string_view section) const;
    std::optional<Line> FindKey(const Range& range, std::string_view key) const;
    std::string NewLineEnding() const;

    std::string bytes_;
    bool loaded_ = true;
};

// An integer as the profile functions read it: optional sign, then decimal digits or
// hexadecimal digits after "$" or "0x"; nothing else. Hexadecimal values up to FFFFFFFF wrap
// into the 32-bit signed range.
std::optional<int> ParseProfileInteger(std::string_view text);

}  // namespace dornvale
