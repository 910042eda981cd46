/*
 * Builds flag resource paths from numbers and loads the flags in sequence until one is missing.
 */
#include "game/ui/country_flags.h"

#include "engine/core/resources.h"
#include "engine/ui/sprite.h"

namespace motoway {

std::string CountryFlagPath(int index) {
    return "ui/flag/" + std::to_string(index);
}

std::vector<std::shared_ptr<engine::Sprite>> LoadCountryFlags(const engine::Resources& resources) {
    std::vector<std::shared_ptr<engine::Sprite>> flags;
    // The vector's size is the next index: with flags 0, 1 and 3 registered, two are returned.
    while (auto flag =
               resources.Load<engine::Sprite>(CountryFlagPath(static_cast<int>(flags.size()))))
        flags.push_back(std::move(flag));
    return flags;
}

} // namespace motoway
