// A fresh folder of its own for one test, removed with everything in it afterwards, so that
// tests running in parallel never share a file.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace dornvale::test {

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dornvale-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path path;
};

}  // namespace dornvale::test
