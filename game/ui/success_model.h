#pragma once
// One trophy row of the achievements page. The page makes a row per trophy with `id` and
// `state` (from the save's getachievement) set, and `refresh` set to its refresh dialog. An
// earned trophy's row shows the trophy's live render, its money per collection and its cooldown
// (entry `id` of the save's List_TrophyTime); each collection pays and adds a minute of
// cooldown, and while more than nine minutes are pending the row opens the refresh dialog
// instead. A row not yet earned names the level that earns it.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
} // namespace engine

namespace motoway {

class jump_;

class successModel : public engine::Component {
public:
    std::int32_t id = 0;                            ///< trophy number
    std::int32_t state = 0;                         ///< trophy state: 0 not earned, 1 or 2 earned
    engine::Ref<engine::GameObject> page_get;       ///< a second view of the row, unused
    engine::Ref<engine::Text> get_text;             ///< its label, unused
    engine::Ref<engine::GameObject> page_getmoney;  ///< earned: collect, money, cooldown
    engine::Ref<engine::Button> getmoney_getbutton; ///< collect
    engine::Ref<engine::Text> lasttime;             ///< cooldown left
    engine::Ref<engine::RawImage> jiangbei;         ///< the trophy's 3D render
    engine::Ref<engine::Image> jindu;               ///< cooldown bar, filled by fraction

private:
    engine::Ref<engine::GameObject> jiangbeimodel; ///< the model under the trophy's camera

public:
    engine::Ref<engine::GameObject> jiangbeicamer; ///< the trophy's render camera

private:
    float addtime = 60.f; ///< cooldown added per collection, seconds

public:
    engine::Ref<engine::Text> addmoney; ///< "+" and the money per collection

private:
    std::int32_t addmoneynumber = 0; ///< money per collection

public:
    engine::Ref<engine::GameObject> page_notget; ///< the not-yet-earned view
    engine::Ref<engine::Text> notget_text;       ///< the level that earns the trophy
    /// The refresh dialog the row opens when collecting is refused; set by whoever makes the
    /// rows (the achievements page).
    engine::Ref<jump_> refresh;

    /// Collect: pays the trophy's money, or opens the refresh dialog while the cooldown is over
    /// nine collections long.
    void getmoney();

    /// Money per collection.
    std::int32_t moneyPerCollection() const { return addmoneynumber; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// The trophy's cooldown entry, added to the save's list if it is not there yet.
    float& Cooldown();
};

} // namespace motoway
