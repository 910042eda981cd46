/*
 * Makes the TextEngine on first use and returns that one afterwards.
 */
#include "engine/ui/text_service.h"

namespace engine {

TextEngine& TextService::text() {
    if (!m_engine) m_engine = std::make_unique<TextEngine>();
    return *m_engine;
}

} // namespace engine
