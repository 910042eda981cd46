#pragma once
// The country flags of the profile panel, the header and the leaderboard rows, drawn as vector
// shapes. A flag's index is the save's `Country` number, so the order never changes: flags added
// later go to the end.
#include <memory>
#include <string_view>

#include "engine/render/texture.h"

namespace content::ui_art {

/// A new player's country: the United States, the last flag of the first set.
inline constexpr int kDefaultCountry = 33;

/// How many flags there are; indices run from 0 to FlagCount() - 1.
int FlagCount();
/// The country of flag `index` in English ("" out of range).
std::string_view FlagCountry(int index);
/// Flag `index` at `width` x `height` pixels (3:2 is their shape), with rounded corners and a
/// faint rim so white flags read on a white page, drawn when its pixels are first read; nullptr
/// out of range.
std::shared_ptr<engine::Texture2D> DrawFlag(int index, int width, int height);

} // namespace content::ui_art
