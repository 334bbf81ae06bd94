#include "settings/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "data/AtomicFile.h"
#include "search/UpperCase.h"

namespace dornvale {
namespace {

// A profile file larger than this is not ours: it is neither read nor replaced.
constexpr off_t kMaxProfileBytes = 4 * 1024 * 1024;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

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
    if (IsComment(line) || SectionName(line)) return std::nullopt;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return KeyLine{Trimmed(line.substr(0, eq)), line.substr(eq + 1)};
}

std::string ValueText(std::string_view raw) {
    std::string_view value = Trimmed(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (value.size() > kProfileTextLimit) value = value.substr(0, kProfileTextLimit);
    return std::string(value);
}

}  // namespace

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
        if (magnitude > (hex ? 0xFFFFFFFFull : 0x80000000ull)) return std::nullopt;
    }
    if (hex) {
        auto bits = static_cast<std::uint32_t>(magnitude);
        if (negative) bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }
    if (negative) return static_cast<int>(-static_cast<std::int64_t>(magnitude));
    if (magnitude > 0x7FFFFFFFull) return std::nullopt;
    return static_cast<int>(magnitude);
}

ProfileFile::ProfileFile(std::string_view bytes) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        std::size_t endingSize = 1;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') endingSize = 2;
        lines_.push_back({std::string(bytes.substr(start, i - start)),
                          std::string(bytes.substr(i, endingSize))});
        i += endingSize - 1;
        start = i + 1;
    }
    if (start < bytes.size()) lines_.push_back({std::string(bytes.substr(start)), {}});
}

ProfileFile ProfileFile::Load(const std::filesystem::path& path) {
    ProfileFile file;
    // O_NOFOLLOW: a link planted at the path is not read through (it is replaced on save);
    // O_NONBLOCK: a FIFO at the path must not hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.loaded_ = errno == ENOENT || errno == ENOTDIR || errno == ELOOP;
        return file;
    }
    struct stat st {};
    std::string bytes;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxProfileBytes;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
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
    file = ProfileFile(bytes);
    return file;
}

bool ProfileFile::Save(const std::filesystem::path& path) const {
    if (!loaded_) return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) {
            // A rename would succeed over a read-only file; a read-only file stays as it is.
            if (::access(path.c_str(), W_OK) != 0) return false;
        } else if (!S_ISLNK(st.st_mode)) {
            return false;
        }
    }
    std::string error;
    return WriteFileAtomically(path, Bytes(), error);
}

std::optional<ProfileFile::Range> ProfileFile::FindSection(std::string_view section) const {
    const std::string_view wanted = Trimmed(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(lines_[i].text);
        if (!name || !SameName(*name, wanted)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !SectionName(lines_[end].text)) ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileFile::FindKey(const Range& range, std::string_view key) const {
    const std::string_view wanted = Trimmed(key);
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const auto line = ParseKeyLine(lines_[i].text);
        if (line && SameName(line->name, wanted)) return i;
    }
    return std::nullopt;
}

std::string ProfileFile::NewLineEnding() const {
    for (const Line& line : lines_) {
        if (!line.ending.empty()) return line.ending;
    }
    return "\n";
}

std::optional<std::string> ProfileFile::ReadText(std::string_view section,
                                                 std::string_view key) const {
    const auto range = FindSection(section);
    if (!range) return std::nullopt;
    const auto index = FindKey(*range, key);
    if (!index) return std::nullopt;
    return ValueText(ParseKeyLine(lines_[*index].text)->value);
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
        if (const auto index = FindKey(*range, name)) {
            Line& line = lines_[*index];
            // The key keeps its spelling in the file; only the value changes.
            line.text = std::string(ParseKeyLine(line.text)->name) + "=" + std::string(value);
            return;
        }
    } else {
        if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = ending;
        if (!lines_.empty()) lines_.push_back({"", ending});
        lines_.push_back({"[" + std::string(sectionName) + "]", ending});
        range = Range{lines_.size() - 1, lines_.size()};
    }
    // After the section's last line that is not blank, so that blank lines before the next
    // section stay where they are.
    std::size_t after = range->end;
    while (after > range->header + 1 && Trimmed(lines_[after - 1].text).empty()) --after;
    if (lines_[after - 1].ending.empty()) lines_[after - 1].ending = ending;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after),
                  Line{std::string(name) + "=" + std::string(value), ending});
}

void ProfileFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void ProfileFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::string ProfileFile::Bytes() const {
    std::string bytes;
    for (const Line& line : lines_) {
        bytes += line.text;
        bytes += line.ending;
    }
    return bytes;
}

}  // namespace dornvale
