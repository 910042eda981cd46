#pragma once
// The interface's pictures, drawn as vector shapes and registered with the engine's Resources as
// engine::Sprite (Resources::Load<engine::Sprite>(path)). A sprite has its size, borders and
// texture size as soon as it is loaded; its pixels are drawn the first time they are read (the
// window's renderer uploading them), so a headless run lays the interface out exactly as a
// window does without ever rasterising it. Sizes are in interface
// units (the 1920 x 1080 reference canvas); a sprite's texture holds size x pixelsPerUnit
// pixels, so art drawn for the window's scale stays crisp.
//
//   ui/button            96 x 96    white rounded button: tinted by a button's colour states
//   ui/button_primary    96 x 96    orange button with a darker lip
//   ui/button_secondary  96 x 96    blue button with a darker lip
//   ui/panel            128 x 128   dark translucent panel
//   ui/popup            160 x 160   pop-up frame: golden rim around a dark page
//   ui/tab_bar          128 x 120   the footer bar's background
//   ui/tab_selected     128 x 120   the chosen tab's highlight
//   ui/icon/home, ui/icon/levels, ui/icon/shop, ui/icon/ranking, ui/icon/settings
//                        96 x 96    white footer icons (garage home, level map, shop, ranking,
//                                   settings), tinted by the tab
//   ui/icon/boost        96 x 96    white lightning bolt (the boost level)
//   ui/icon/video        96 x 96    white film camera with a play mark (a button that pays
//                                   after a rewarded video)
//   ui/arrow             96 x 96    white chevron pointing right (mirror it for left)
//   ui/dot               32 x 32    red dot with a white rim: news on a footer tab
//   ui/star_on, ui/star_off          96 x 96
//   ui/coin              64 x 64
//   ui/progress_track, ui/progress_fill   64 x 28
//   ui/countdown/3, ui/countdown/2, ui/countdown/1   240 x 240
//   ui/countdown/go     400 x 240
//   ui/flag/<n>          72 x 48    country n of the save (0 to FlagCount() - 1), drawn at twice
//                                   the scale, since the profile grid shows them enlarged
//
// Every sprite meant to stretch (buttons, panels, pop-up, bars) has its nine-slice borders set.
#include <memory>
#include <vector>

#include "engine/ui/sprite.h"

namespace engine {
class Engine;
}

namespace content::ui_art {

/// Texture pixels per interface unit for a window `screenHeight` pixels tall: the canvas scales
/// to match the height, so this is the size the art is shown at (within a sensible range).
float PixelsPerUnitFor(int screenHeight);

/// Every sprite at `pixelsPerUnit` (pixels drawn when first read); each sprite's name is its path.
std::vector<std::shared_ptr<engine::Sprite>> BuildUiArt(float pixelsPerUnit);

/// Registers the art for the engine's screen size by path, each sprite made when first loaded.
void RegisterUiArt(engine::Engine& engine);

} // namespace content::ui_art
