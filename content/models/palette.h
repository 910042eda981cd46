#pragma once
// The game's one palette. Every model takes its colours from here, so bikes, traffic, props and
// the three themes read as one world: saturated paints over warm neutrals, dark rubber and a
// little chrome.
#include "engine/render/color.h"

namespace content::palette {

using engine::Color;

// Neutrals.
inline constexpr Color kInk = Color::Hex(0x1c1f26);      ///< near-black: tyres, seats, gaps
inline constexpr Color kCharcoal = Color::Hex(0x2e323b); ///< engines, frames in black
inline constexpr Color kGraphite = Color::Hex(0x4a505c);
inline constexpr Color kSteel = Color::Hex(0x8d96a3);  ///< brushed metal
inline constexpr Color kChrome = Color::Hex(0xd9e0e8); ///< polished metal (bright, no texture)
inline constexpr Color kBone = Color::Hex(0xf1ebdd);   ///< off-white paint
inline constexpr Color kSnow = Color::Hex(0xfbfbf8);

// Paints (bikes, cars, rider).
inline constexpr Color kRacingRed = Color::Hex(0xd7263d);
inline constexpr Color kSunsetOrange = Color::Hex(0xf46036);
inline constexpr Color kAmber = Color::Hex(0xf7b32b);
inline constexpr Color kLime = Color::Hex(0x9bd22c);
inline constexpr Color kRacingGreen = Color::Hex(0x1f5f46);
inline constexpr Color kTeal = Color::Hex(0x1b998b);
inline constexpr Color kSky = Color::Hex(0x3da5d9);
inline constexpr Color kCobalt = Color::Hex(0x2740a8);
inline constexpr Color kNavy = Color::Hex(0x1b2a4a);
inline constexpr Color kViolet = Color::Hex(0x6a3fa0);
inline constexpr Color kMagenta = Color::Hex(0xc2367e);
inline constexpr Color kCream = Color::Hex(0xe9dcb5);
inline constexpr Color kGold = Color::Hex(0xd9a531);
inline constexpr Color kSilverPaint = Color::Hex(0xaab3bd);

// Lights (drawn with the glow material, so these are the colours seen).
inline constexpr Color kHeadlight = Color::Hex(0xfff4d6);
inline constexpr Color kTailLight = Color::Hex(0xff2a2a);
inline constexpr Color kIndicator = Color::Hex(0xffa21f);
inline constexpr Color kWindowLit = Color::Hex(0xffd27a);

// Glass.
inline constexpr Color kGlass = Color(0.16f, 0.22f, 0.3f, 0.78f);
inline constexpr Color kSmokedGlass = Color(0.12f, 0.13f, 0.16f, 0.7f);

// The road.
inline constexpr Color kAsphalt = Color::Hex(0x3b3e45);
inline constexpr Color kLaneWhite = Color::Hex(0xeeeeea);
inline constexpr Color kLaneYellow = Color::Hex(0xf2c230);
inline constexpr Color kKerbRed = Color::Hex(0xc8323a);
inline constexpr Color kConcrete = Color::Hex(0xb7b2a7);
inline constexpr Color kHazardYellow = Color::Hex(0xf5c211);

// Nature.
inline constexpr Color kGrass = Color::Hex(0x6aa84f);
inline constexpr Color kLeaf = Color::Hex(0x3f8f3a);
inline constexpr Color kLeafDark = Color::Hex(0x2c6b35);
inline constexpr Color kPalmLeaf = Color::Hex(0x4f9d3a);
inline constexpr Color kBark = Color::Hex(0x7a5236);
inline constexpr Color kSand = Color::Hex(0xe3c58f);
inline constexpr Color kDune = Color::Hex(0xd9a86a);
inline constexpr Color kRock = Color::Hex(0xb06a45);
inline constexpr Color kCactus = Color::Hex(0x4f8a4b);
inline constexpr Color kSea = Color::Hex(0x2a8fbf);

} // namespace content::palette
