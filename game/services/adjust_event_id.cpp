/*
 * Fills the event-to-token map once, during static initialisation, from the pairs in the build
 * settings.
 */
#include "game/services/adjust_event_id.h"

#include <motoway/build_settings.h>

namespace motoway {

namespace {

std::map<std::string, std::string> TokensFromSettings() {
    std::map<std::string, std::string> tokens;
    // emplace keeps the first token if a name occurs twice.
    for (const auto& [name, token] : build_settings::kEventTokens)
        tokens.emplace(name, token);
    return tokens;
}

} // namespace

const std::map<std::string, std::string> AdjustEventID::eventdic = TokensFromSettings();

} // namespace motoway
