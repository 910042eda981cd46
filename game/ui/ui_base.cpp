/*
 * Opens and closes a panel purely by scale, using two levels. The content grows or shrinks through
 * a tween, while the panel's own scale jumps between one and zero. Without a tween system both
 * directions go straight to their end state.
 */
#include "game/ui/ui_base.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/tween_system.h"

namespace motoway {

namespace {

engine::TweenSystem* Tweens(engine::Engine& engine) {
    auto* tweens = engine.GetSystem<engine::TweenSystem>();
    if (!tweens) engine::Log::Warning("UIBase: no tween system; panels open and close at once");
    return tweens;
}

} // namespace

void UIBase::OnEnter() {
    ToBig();
}

void UIBase::OnExit() {
    ToSmall();
}

// Null when either level has no child; callers must handle that.
engine::Transform* UIBase::Content() const {
    const auto& outer = transform().children();
    if (outer.empty()) return nullptr;
    const auto& inner = outer.front()->children();
    return inner.empty() ? nullptr : inner.front();
}

void UIBase::ToBig() {
    // Shrunk leaves the panel at zero scale, which would hide the content however large it grew,
    // so this comes first.
    transform().setLocalScale(engine::Vector3(1.f));
    engine::Transform* content = Content();
    if (!content) return;
    content->setLocalScale(engine::Vector3(0.f));
    engine::TweenSystem* tweens = Tweens(engine());
    if (!tweens) {
        content->setLocalScale(engine::Vector3(1.f));
        return;
    }
    // A close still running would undo the opening when it ends.
    tweens->KillTweensOf(*content);
    tweens->Scale(*content, engine::Vector3(1.f), kDuration)
        .SetEase(engine::Ease::BackOut)
        .BindTo(*this);
}

void UIBase::ToSmall() {
    engine::Transform* content = Content();
    // Without content the tween system is not looked up, so no warning is logged, and the panel
    // still ends at zero through Shrunk.
    engine::TweenSystem* tweens = content ? Tweens(engine()) : nullptr;
    if (!tweens) {
        if (content) content->setLocalScale(engine::Vector3(0.f));
        Shrunk();
        return;
    }
    // Stops an opening still in progress from driving the same scale against the shrink.
    tweens->KillTweensOf(*content);
    tweens->Scale(*content, engine::Vector3(0.f), kDuration)
        .SetEase(engine::Ease::BackIn)
        .OnComplete(engine::BoundCallback<>(*this, &UIBase::Shrunk))
        .BindTo(*this);
}

void UIBase::Shrunk() {
    transform().setLocalScale(engine::Vector3(0.f));
}

} // namespace motoway
