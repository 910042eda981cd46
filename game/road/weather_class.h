#pragma once
// The two kinds of precipitation a race can have; clear weather has no member because its
// weather object is gone.
#include <cstdint>

namespace motoway {

enum class weatherClass : std::int32_t {
    rain = 0,
    snow = 1,
};

} // namespace motoway
