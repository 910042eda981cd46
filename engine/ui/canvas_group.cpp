/*
 * Answers what the canvas groups on an object and its ancestors add up to. EffectiveAlpha and the
 * two flag queries share one upward walk, while AlphaBelow reads a single object and takes the
 * parent's result from its caller.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

/// Calls f(group) for each group that applies at `node`, nearest first; stops when f returns
/// false or a group ignores its parents.
template <class F> void ForEachApplyingGroup(const Transform& node, F&& f) {
    for (const Transform* t = &node; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!f(*g)) return;
            // Acted on only after the inner loop, so the other groups on the same object still
            // count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

} // namespace

float CanvasGroup::EffectiveAlpha(const Transform& node) {
    float a = 1.f;
    ForEachApplyingGroup(node, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

float CanvasGroup::AlphaBelow(const Transform& node, float inherited) {
    float own = 1.f;
    bool ignoresParents = false;
    for (const auto& component : node.gameObject().components()) {
        const auto* g = dynamic_cast<const CanvasGroup*>(component.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        own *= g->alpha;
        ignoresParents = ignoresParents || g->ignoreParentGroups;
    }
    // With an own alpha of 0.5 and 0.8 inherited the result is 0.4, or 0.5 when a group here
    // ignores its parents.
    return ignoresParents ? own : own * inherited;
}

bool CanvasGroup::IsInteractable(const Transform& node) {
    bool on = true;
    // The assignment doubles as the return value, so the first false flag ends the walk.
    ForEachApplyingGroup(node, [&](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycasts(const Transform& node) {
    bool on = true;
    ForEachApplyingGroup(node, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
    return on;
}

} // namespace engine
