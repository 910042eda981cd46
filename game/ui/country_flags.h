#pragma once
// The country flags, indexed by the save's Country number, as content registers them: sprites
// at "ui/flag/0", "ui/flag/1", ... with no gap.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Resources;
struct Sprite;
} // namespace engine

namespace motoway {

/// The resource path of flag `index`.
std::string CountryFlagPath(int index);
/// Every registered flag from index 0 up to the first one missing.
std::vector<std::shared_ptr<engine::Sprite>> LoadCountryFlags(const engine::Resources& resources);

} // namespace motoway
