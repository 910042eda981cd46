#pragma once
// The header bar: the player's money, name, rank and country flag. Its labels and flag image
// are found at creation by their places below the header's first child:
//     headbg/0/0 money   headbg/1/0 name   headbg/1/1 flag   headbg/2/0 rank
// Set playername_obj and ranking_obj (and list_County, if the scene brings its own) before the
// header first becomes active.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
} // namespace engine

namespace motoway {

class UI_head : public engine::Component {
public:
    engine::Ref<engine::GameObject> headbg;         ///< the header's first child; taken at creation
    engine::Ref<engine::Text> money;                ///< found at creation
    engine::Ref<engine::Text> playername;           ///< found at creation
    engine::Ref<engine::Text> ranking;              ///< found at creation
    engine::Ref<engine::Image> playerCountry;       ///< found at creation
    engine::Ref<engine::GameObject> playername_obj; ///< click area of the profile panel
    engine::Ref<engine::GameObject> ranking_obj;    ///< click area of the leaderboard
    std::int32_t lastmoney = 0;
    std::int32_t nowmoney = 0; ///< the money at start; not read
    /// The country flags by country number. The leaderboard panel will own this list; until it
    /// exists the header holds it, filled at creation from the registered flags when the scene
    /// left it empty.
    std::vector<std::shared_ptr<engine::Sprite>> list_County;

    /// Opens the leaderboard.
    void rank(engine::GameObject& obj);
    /// Opens the profile panel.
    void changename(engine::GameObject& obj);
    /// Shows the flag of the save's Country.
    void changeCoutry();
    void changemoney(std::int32_t value) { (void)value; }

    void Awake() override;
    void Start() override;
};

} // namespace motoway
