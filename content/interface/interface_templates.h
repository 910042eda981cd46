#pragma once
// The interface's templates: the flying coin and the message pop-up. Each is registered as a
// template (so copies can be made of the inactive instance the root keeps) and built by the
// functions below, which a component-attaching wrapper can call in its own template builder.
#include <string_view>

#include "content/interface/interface_parts.h"

namespace content::interface {

inline constexpr std::string_view kShowMoneyTemplate = "Prefabs/UI/showmoney";
inline constexpr std::string_view kBullerframeTemplate = "Prefabs/UI/bullerframe";

/// Fills `root` (a rect) with the flying coin.
ShowMoneyParts BuildShowMoney(InterfaceBuilder& ui, engine::GameObject& root);
/// Fills `root` (a rect) with the pop-up over the whole screen; the store offer inside starts
/// inactive. The offer's fixed labels are recorded with the builder's labels.
BullerframeParts BuildBullerframe(InterfaceBuilder& ui, engine::GameObject& root);

/// The parts of a pop-up built by BuildBullerframe (the inactive one the root keeps, or a copy),
/// found by their names.
BullerframeParts FindBullerframeParts(engine::GameObject& root);

/// Registers both templates with `engine`'s resources.
void RegisterInterfaceTemplates(engine::Engine& engine);

} // namespace content::interface
