#include "game/data/bounded_json.h"

#include <stdexcept>
#include <string>

namespace motoway {

template <class Json> Json ParseBoundedJson(std::string_view text) {
    bool tooDeep = false;
    // The parser itself keeps its own stack; dropping what lies below the cap keeps the value it
    // builds shallow, and the flag turns the whole text away afterwards.
    const auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t event, Json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (depth >= kMaxJsonDepth && opens) tooDeep = true;
        return !tooDeep;
    };
    Json parsed;
    try {
        parsed = Json::parse(text, limitDepth);
    } catch (const nlohmann::json::exception& e) {
        // A syntax error, or a number beyond any double (1e999), which the parser refuses.
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    if (tooDeep)
        throw std::runtime_error("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return parsed;
}

template nlohmann::json ParseBoundedJson<nlohmann::json>(std::string_view);
template nlohmann::ordered_json ParseBoundedJson<nlohmann::ordered_json>(std::string_view);

} // namespace motoway
