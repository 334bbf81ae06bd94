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

// The largest resource files that are read; a larger file is refused before anything is
// read, so that no set of files can make loading slow or exhaust memory. MAINDATA, ORG and
// OTDEL may be thirty times the largest shipped resource (MAINDATA, 2.2 MB): their
// decoding costs little per byte, and of MAINDATA and OTDEL only the records that the
// tables hold are read. Every text of TYPE, TOWNS and STREET goes through the collated
// town and street lists, which cost far more per byte; their bound, fourteen times the
// shipped STREET (37 KB), keeps the load of the largest set under a second.
inline constexpr std::size_t kMaxSubscriberResourceBytes = std::size_t{64} << 20;
inline constexpr std::size_t kMaxReferenceResourceBytes = std::size_t{512} << 10;
std::size_t MaxResourceBytes(std::string_view name);

class ResourceSet {
public:
    // Bytes that outlive the set (the resources linked into the executable).
    void addStatic(std::string_view name, std::string_view bytes);
    // Bytes that the set takes over.
    void addOwned(std::string_view name, std::string bytes);

    std::optional<std::string_view> find(std::string_view name) const;
    // The names of kResourceNames that the set lacks, in lookup order.
    std::vector<std::string_view> missing() const;

    // The resources linked into this executable (dornvale_resources).
    static ResourceSet embedded();

    // The files named MAINDATA, TYPE, TOWNS, STREET, ORG and OTDEL in a folder; a file that
    // does not exist is an absent resource. Returns false, with "path: reason" in *error,
    // when the folder cannot be used, or a file exists but cannot be read, is not a regular
    // file (a FIFO is refused without waiting for a writer) or is larger than
    // MaxResourceBytes(its name).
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
