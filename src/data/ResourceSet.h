// The six data resources, found by name. A resource that is not in the set is absent,
// which is not the same as present and empty. The set keeps the bytes it owns alive for
// as long as any copy of it (or a Directory decoded from it) exists.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dornvale {

// The names, in the order the loader looks them up.
inline constexpr std::array<std::string_view, 6> kResourceNames = {"MAINDATA", "TYPE", "TOWNS",
                                                                   "STREET",   "ORG",  "OTDEL"};

class ResourceSet {
public:
    // Bytes that outlive the set (the resources linked into the executable).
    void addStatic(std::string_view name, std::string_view bytes);
    // Bytes that the set takes over.
    void addOwned(std::string_view name, std::string bytes);

    std::optional<std::string_view> find(std::string_view name) const;

    // The resources linked into this executable (dornvale_resources).
    static ResourceSet embedded();

    // The files named MAINDATA, TYPE, TOWNS, STREET, ORG and OTDEL in a folder; a file that
    // does not exist is an absent resource. Returns false, with a message in *error, when the
    // folder does not exist or an existing file cannot be read.
    static bool fromFolder(const std::string& folder, ResourceSet& out, std::string* error);

private:
    struct Entry {
        std::string name;
        std::string_view bytes;
    };
    std::vector<Entry> entries_;
    std::vector<std::shared_ptr<const std::string>> owned_;
};

}  // namespace dornvale
