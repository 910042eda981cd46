#pragma once
// The engine's one text engine (fonts, shaping, glyph atlas, laid-out results), made when the
// first label asks for it: finding the fonts takes tens of milliseconds, which a run without
// labels should not pay.
#include <memory>

#include "engine/core/engine_system.h"
#include "engine/ui/text/text_engine.h"

namespace engine {

class TextService final : public EngineSystem {
public:
    TextEngine& text();
    bool started() const { return m_engine != nullptr; }

private:
    std::unique_ptr<TextEngine> m_engine;
};

} // namespace engine
