#pragma once
// A component that overrides every per-frame hook, so the engine walks it in all four passes:
// the stand-in for a busy scene's behaviours in the frame benchmarks.
#include "engine/core/component.h"

namespace bench {

class EveryHook final : public engine::Component {
public:
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
    void OnGUI() override {}
};

} // namespace bench
