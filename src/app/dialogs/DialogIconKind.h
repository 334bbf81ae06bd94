// The picture the message dialog shows beside its text.
#pragma once

#include <cstdint>

namespace dornvale {

enum class DialogIconKind : std::uint8_t {
    Error,     // a red disc with a white cross
    Question,  // a speech bubble with a question mark
};

}  // namespace dornvale
