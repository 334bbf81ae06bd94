// The icon a balloon message shows beside its text.
#pragma once

#include <cstdint>

namespace dornvale {

enum class BalloonKind : std::uint8_t {
    None,
    Information,
    Warning,
    Error,
};

}  // namespace dornvale
