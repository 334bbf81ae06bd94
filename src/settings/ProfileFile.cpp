/*
 * Reads, edits and writes an INI-style profile that is held whole as bytes in memory. Load reads a
 * regular file of bounded size, and Save hands the bytes to WriteFileAtomically. Every read or
 * write first finds a section by visiting header lines, then finds a key inside that section's
 * range. Section and key names are compared case-blind through Windows-1251 upper-casing. Writes
 * edit the byte buffer in place, so untouched lines keep their spelling, comments and line
 * endings, and a profile whose load failed refuses to save.
 */
#include "settings/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "data/AtomicFile.h"
#include "search/UpperCase.h"

namespace dornvale {
namespace {

// A profile file larger than this is not ours: it is neither read nor replaced.
constexpr off_t kMaxProfileBytes = 4 * 1024 * 1024;
// Spare room read into with the file, for the keys a save writes.
constexpr std::size_t kEditRoom = 4096;

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Only space and tab count as blanks; other white space stays part of names and values.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Ё and ё match each other here but not Е, since names are upper-cased and not search-folded.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperCaseChar1251(a[i]) != UpperCaseChar1251(b[i])) return false;
    }
    return true;
}

// The name of a section header line ("[name]", blanks around the name ignored), or nullopt.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trimmed(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    const std::size_t close = line.find(']');
    // A header with no closing ']' takes the rest of its line as its name, and text after ']' is
    // ignored: "[ Main ] x" gives "Main".
    if (close != std::string_view::npos) line = line.substr(0, close);
    return Trimmed(line);
}

bool IsComment(std::string_view line) {
    line = Trimmed(line);
    return !line.empty() && line.front() == ';';
}

struct KeyLine {
    std::string_view name;
    std::string_view value;  // raw, after '='
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    // Comment and header lines are never keys, even when they hold '=': "[a=b]" is a header.
    if (IsComment(line) || SectionName(line)) return std::nullopt;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    // The name is trimmed but the value is kept raw, so that ValueText can see its quotes.
    return KeyLine{Trimmed(line.substr(0, eq)), line.substr(eq + 1)};
}

std::string ValueText(std::string_view raw) {
    std::string_view value = Trimmed(raw);
    // One pair of matching quotes is stripped, so 'abc' gives abc, while "a' keeps both marks. The
    // text is then cut to kProfileTextLimit bytes.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (value.size() > kProfileTextLimit) value = value.substr(0, kProfileTextLimit);
    return std::string(value);
}

}  // namespace

// Accepts an optional sign and then decimal digits, or hex digits after '$' or 0x. Blanks and
// empty digit runs are not accepted: "-", "0x" and " 1" all give nullopt.
std::optional<int> ParseProfileInteger(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size()) return std::nullopt;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        // Checking after every digit keeps the magnitude far from 64-bit overflow. Hex may reach
        // 0xFFFFFFFF, and decimal may reach 2^31, which only the negative side can hold.
        if (magnitude > (hex ? 0xFFFFFFFFull : 0x80000000ull)) return std::nullopt;
    }
    if (hex) {
        // Hex is read as a 32-bit pattern: "$FFFFFFFF" gives -1, and "-$1" wraps to the same -1.
        auto bits = static_cast<std::uint32_t>(magnitude);
        if (negative) bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }
    // "-2147483648" gives INT_MIN here, while "2147483648" fails on the next check.
    if (negative) return static_cast<int>(-static_cast<std::int64_t>(magnitude));
    if (magnitude > 0x7FFFFFFFull) return std::nullopt;
    return static_cast<int>(magnitude);
}

ProfileFile::ProfileFile(std::string_view bytes) : bytes_(bytes) {}

ProfileFile ProfileFile::Load(const std::filesystem::path& path) {
    ProfileFile file;
    // O_NOFOLLOW: a link planted at the path is not read through (it is replaced on save);
    // O_NONBLOCK: a FIFO at the path must not hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file, or a link refused by O_NOFOLLOW, counts as loaded with no bytes, so Save
        // may still write the file. Any other open error blocks saving.
        file.loaded_ = errno == ENOENT || errno == ENOTDIR || errno == ELOOP;
        return file;
    }
    struct stat st {};
    std::string bytes;
    // A FIFO, directory, device or oversized file fails the load.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxProfileBytes;
    if (ok) {
        // Room for the settings a save adds, so that they never copy the whole file.
        bytes.reserve(static_cast<std::size_t>(st.st_size) + kEditRoom);
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        // Reads until the buffer is full, retrying after EINTR; a zero-byte read ends early, and
        // the buffer is then cut to what arrived.
        while (ok && done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            if (n <= 0) break;  // a file that shrank meanwhile is read as far as it goes
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    if (!ok) {
        file.loaded_ = false;
        return file;
    }
    file.bytes_ = std::move(bytes);
    return file;
}

bool ProfileFile::Save(const std::filesystem::path& path) const {
    if (!loaded_) return false;
    struct stat st {};
    // A missing path, or any other lstat failure, lets the write go ahead.
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) {
            // A rename would succeed over a read-only file; a read-only file stays as it is.
            if (::access(path.c_str(), W_OK) != 0) return false;
        } else if (!S_ISLNK(st.st_mode)) {
            // Directories, FIFOs and other non-regular entries are never replaced.
            return false;
        }
    }
    std::string error;
    // The error text is dropped, so callers learn only success or failure.
    return WriteFileAtomically(path, bytes_, error);
}

// Returns the line's start, its text end before the break, and its end after the break. CRLF, a
// lone CR and a lone LF each count as one break. A last line without a break has end equal to
// textEnd.
ProfileFile::Line ProfileFile::LineAt(std::size_t start) const {
    std::size_t textEnd = start;
    while (textEnd < bytes_.size() && !IsLineEnd(bytes_[textEnd])) ++textEnd;
    std::size_t end = textEnd;
    if (end < bytes_.size()) {
        ++end;
        if (bytes_[textEnd] == '\r' && end < bytes_.size() && bytes_[end] == '\n') ++end;
    }
    return {start, textEnd, end};
}

std::string_view ProfileFile::Text(const Line& line) const {
    return std::string_view(bytes_).substr(line.start, line.textEnd - line.start);
}

// A header is a line whose first non-blank character is '['; only the '[' characters are
// visited, each looked back from over blanks only.
std::size_t ProfileFile::NextHeader(std::size_t from) const {
    const char* const data = bytes_.data();
    std::size_t pos = from;
    while (pos < bytes_.size()) {
        const void* found = std::memchr(data + pos, '[', bytes_.size() - pos);
        if (!found) break;
        const auto bracket = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        std::size_t start = bracket;
        while (start > from && IsBlank(data[start - 1])) --start;
        if (start == from || IsLineEnd(data[start - 1])) return start;
        pos = bracket + 1;
    }
    return bytes_.size();
}

std::optional<ProfileFile::Range> ProfileFile::FindSection(std::string_view section) const {
    const std::string_view wanted = Trimmed(section);
    for (std::size_t start = NextHeader(0); start < bytes_.size();) {
        const Line header = LineAt(start);
        // NextHeader stops only at lines that open with '[', so SectionName always has a value
        // here. The first matching section wins, and a later section with the same name is never
        // read or written.
        if (SameName(*SectionName(Text(header)), wanted)) {
            // The section runs up to the next header, or to the end of the bytes.
            return Range{header, NextHeader(header.end)};
        }
        start = NextHeader(header.end);
    }
    return std::nullopt;
}

// Only lines with a '=' can be keys: the '=' characters are visited, each looked back from
// to the start of its line.
std::optional<ProfileFile::Line> ProfileFile::FindKey(const Range& range,
                                                      std::string_view key) const {
    const std::string_view wanted = Trimmed(key);
    const char* const data = bytes_.data();
    std::size_t pos = range.header.end;
    while (pos < range.end) {
        const void* found = std::memchr(data + pos, '=', range.end - pos);
        if (!found) break;
        std::size_t start = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        while (start > pos && !IsLineEnd(data[start - 1])) --start;
        const Line line = LineAt(start);
        const auto parsed = ParseKeyLine(Text(line));
        // The first matching key wins; a commented-out "; k=v" line is rejected by ParseKeyLine.
        if (parsed && SameName(parsed->name, wanted)) return line;
        pos = line.end;
    }
    return std::nullopt;
}

std::string ProfileFile::NewLineEnding() const {
    // New lines copy the file's first break (CRLF, CR or LF); a file with no break gets LF.
    const std::size_t at = bytes_.find_first_of("\r\n");
    if (at == std::string::npos) return "\n";
    return bytes_.compare(at, 2, "\r\n") == 0 ? "\r\n" : bytes_.substr(at, 1);
}

std::optional<std::string> ProfileFile::ReadText(std::string_view section,
                                                 std::string_view key) const {
    const auto range = FindSection(section);
    if (!range) return std::nullopt;
    const auto line = FindKey(*range, key);
    if (!line) return std::nullopt;
    // FindKey returns only lines that ParseKeyLine accepted, so the dereference has a value.
    return ValueText(ParseKeyLine(Text(*line))->value);
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    auto text = ReadText(section, key);
    return text ? std::move(*text) : std::string(defaultValue);
}

int ProfileFile::ReadInteger(std::string_view section, std::string_view key,
                             int defaultValue) const {
    const auto text = ReadText(section, key);
    if (!text) return defaultValue;
    return ParseProfileInteger(*text).value_or(defaultValue);
}

bool ProfileFile::ReadBool(std::string_view section, std::string_view key,
                           bool defaultValue) const {
    // Any nonzero integer reads as true, while text that is not an integer, such as "true", gives
    // the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool ProfileFile::ValueExists(std::string_view section, std::string_view key) const {
    const auto range = FindSection(section);
    return range && FindKey(*range, key);
}

void ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    const std::string_view name = Trimmed(key);
    const std::string_view sectionName = Trimmed(section);
    const std::string ending = NewLineEnding();
    auto range = FindSection(sectionName);
    if (range) {
        if (const auto line = FindKey(*range, name)) {
            // The key keeps its spelling in the file; only the value changes.
            const std::string text =
                std::string(ParseKeyLine(Text(*line))->name) + "=" + std::string(value);
            // Only the text before the break is replaced, so the line keeps its own ending. The
            // value is written raw, without quotes or truncation.
            bytes_.replace(line->start, line->textEnd - line->start, text);
            return;
        }
    } else {
        // A new section goes at the end, after a blank line; when the last line has no break, one
        // is added first.
        if (!bytes_.empty()) {
            if (!IsLineEnd(bytes_.back())) bytes_ += ending;
            bytes_ += ending;
        }
        const std::size_t start = bytes_.size();
        bytes_ += "[" + std::string(sectionName) + "]" + ending;
        range = Range{LineAt(start), bytes_.size()};
    }
    // After the section's last line that is not blank, so that blank lines before the next
    // section stay where they are.
    std::size_t after = range->end;
    // Walks back over blank lines at the section's end. For example, in "[a]\nx=1\n\n[b]" the
    // range ends at "[b]" and after stops right behind "x=1\n", so "y=2\n" lands before the blank
    // line.
    while (after > range->header.end) {
        std::size_t textEnd = after;
        // A CRLF pair is stepped over as one break.
        if (IsLineEnd(bytes_[textEnd - 1])) --textEnd;
        if (bytes_[after - 1] == '\n' && textEnd > range->header.end &&
            bytes_[textEnd - 1] == '\r') {
            --textEnd;
        }
        std::size_t start = textEnd;
        while (start > range->header.end && IsBlank(bytes_[start - 1])) --start;
        if (start != range->header.end && !IsLineEnd(bytes_[start - 1])) break;  // not blank
        after = start;
    }
    std::string text;
    // When the insert goes at the very end and the last line has no break, a break is written
    // first so the key starts its own line.
    if (after == bytes_.size() && !IsLineEnd(bytes_.back())) text = ending;  // the last line
    text += std::string(name) + "=" + std::string(value) + ending;
    bytes_.insert(after, text);
}

void ProfileFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void ProfileFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    // Writes "1" or "0", which ReadBool reads back as true or false.
    WriteString(section, key, value ? "1" : "0");
}

std::string ProfileFile::Bytes() const {
    // Returns a copy of the current bytes, edits included.
    return bytes_;
}

}  // namespace dornvale
