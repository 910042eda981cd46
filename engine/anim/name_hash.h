#pragma once
// Names of animator parameters and states as ids (FNV-1a, 32 bits). Different names may in
// principle share an id; an animator set-up whose names collide is refused when it binds.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr int NameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

} // namespace engine
