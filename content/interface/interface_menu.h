#pragma once
// The menus of the interface root: header, footer tab bar, the pages and their backdrop.
#include "content/interface/interface_parts.h"

namespace content::interface {

/// The header bar across the top of `parent`.
HeaderParts BuildHeader(InterfaceBuilder& ui, engine::Transform& parent);
/// The footer tab bar across the bottom of `parent`; the main menu's tab is the chosen one.
FooterParts BuildFooter(InterfaceBuilder& ui, engine::Transform& parent);
/// The main menu page "index", shown; pages fill `parent` (the menu root) between the bars.
IndexPageParts BuildIndexPage(InterfaceBuilder& ui, engine::Transform& parent);
/// A page `name` with an empty panel titled by `titleId`, hidden.
PlainPageParts BuildPlainPage(InterfaceBuilder& ui, engine::Transform& parent, const char* name,
                              std::string_view titleId);

/// Height of the header and of the footer, in interface units.
inline constexpr float kHeaderHeight = 124.f;
inline constexpr float kFooterHeight = 150.f;

} // namespace content::interface
