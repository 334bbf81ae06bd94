// The settings reader's memory is a small multiple of the file's size, whatever its lines:
// every allocation of this program is counted, and the peak of live bytes is compared.
// A program of its own, since it replaces the global operator new.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "settings/Settings.h"
#include "support/TempDir.h"

namespace {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void* counted(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    const std::size_t now = live += malloc_usable_size(p);
    for (std::size_t old = peak; now > old && !peak.compare_exchange_weak(old, now);) {
    }
    return p;
}

void uncounted(void* p) noexcept {
    if (!p) return;
    live -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
void operator delete(void* p) noexcept {
    uncounted(p);
}
void operator delete[](void* p) noexcept {
    uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    uncounted(p);
}

namespace dornvale {
namespace {

constexpr std::size_t kFileSize = 4 * 1024 * 1024;  // the largest file that is read

struct Shape {
    const char* name;
    std::string line;
};

class ProfileMemory : public testing::TestWithParam<Shape> {};

TEST_P(ProfileMemory, LoadAndSaveTakeAboutTheFilesSize) {
    test::TempDir dir;
    const auto path = dir.path / "dornvale.ini";
    std::string bytes;
    bytes.reserve(kFileSize);
    // Below the limit by the room the saved keys take, so that the saved file is read again.
    while (bytes.size() + GetParam().line.size() <= kFileSize - 1024) bytes += GetParam().line;
    test::writeFile(path, bytes);
    bytes = std::string();

    const std::size_t before = live;
    peak = before;
    Settings values;
    values.Maximized = false;
    values.Top = LoadSettingsFile(path).Top + 1;
    ASSERT_TRUE(SaveSettingsFile(path, values));
    EXPECT_LT(peak - before, 2 * kFileSize) << "peak " << (peak - before) / 1024 << " KiB";
    EXPECT_EQ(LoadSettingsFile(path), values);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProfileMemory,
    testing::Values(Shape{"BlankLines", "\n"}, Shape{"CarriageReturns", "\r"},
                    Shape{"ShortKeys", "a=1\r\n"},
                    Shape{"SectionsOfOurName", "[DORNVALE PHONES 0.93 CONFIG]\n"}),
    [](const testing::TestParamInfo<Shape>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace dornvale
