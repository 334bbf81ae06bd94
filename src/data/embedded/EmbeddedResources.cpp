/*
 * Hands the resources linked into the executable to the program: a macro declares each one's bytes
 * and size word with C linkage, and embedded() adds all six to a set as static bytes that outlive
 * it.
 */
#include <cstdint>

#include "data/ResourceSet.h"

// Each resource's bytes and, beside them, its size as a 64-bit word (EmbeddedData.S).
#define DORNVALE_RESOURCE(name)                  \
    extern "C" const char dornvale_res_##name[]; \
    extern "C" const std::uint64_t dornvale_res_##name##_size;
DORNVALE_RESOURCE(MAINDATA)
DORNVALE_RESOURCE(TYPE)
DORNVALE_RESOURCE(TOWNS)
DORNVALE_RESOURCE(STREET)
DORNVALE_RESOURCE(ORG)
DORNVALE_RESOURCE(OTDEL)
#undef DORNVALE_RESOURCE

namespace dornvale {

ResourceSet ResourceSet::embedded() {
    ResourceSet set;
#define DORNVALE_ADD(name) \
    set.addStatic(#name, std::string_view(dornvale_res_##name, dornvale_res_##name##_size));
    // Each view takes its length from the size word rather than a terminator, so zero bytes inside
    // a resource are kept.
    DORNVALE_ADD(MAINDATA)
    DORNVALE_ADD(TYPE)
    DORNVALE_ADD(TOWNS)
    DORNVALE_ADD(STREET)
    DORNVALE_ADD(ORG)
    DORNVALE_ADD(OTDEL)
#undef DORNVALE_ADD
    return set;
}

}  // namespace dornvale
