#pragma once
// Fades and switches a whole subtree of the interface at once. Groups nest: alphas multiply and a
// false flag anywhere above wins, up to and including a group that ignores its parents. Only
// active, enabled groups count.
#include "engine/core/component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    /// Multiplies the alpha of every graphic below (applied when drawing, so a fade rebuilds no
    /// geometry).
    float alpha = 1.f;
    /// False: the selectables below take no input.
    bool interactable = true;
    /// False: the graphics below are not hit by pointer raycasts.
    bool blocksRaycasts = true;
    /// True: the groups above this one are not consulted.
    bool ignoreParentGroups = false;

    /// The product of the group alphas that apply at `node`.
    static float EffectiveAlpha(const Transform& node);
    /// EffectiveAlpha(node) given `inherited`, the EffectiveAlpha of its parent: only the
    /// node's own groups are read, so a walk down a tree costs one look per node.
    static float AlphaBelow(const Transform& node, float inherited);
    /// False when a group that applies at `node` is not interactable.
    static bool IsInteractable(const Transform& node);
    /// False when a group that applies at `node` lets raycasts through.
    static bool BlocksRaycasts(const Transform& node);
};

} // namespace engine
