#pragma once
// The level results screen, opened by the bike drive when the bike has stopped after the finish
// run-out. It turns the distance coasted past the finish into one to three stars, records the
// clear, works out the reward and plays a count-up of the distance bonus while the stars come in
// one after another. The player takes the money, or first doubles it with a rewarded video
// (AdDoubleLevelReward on the event bus); either way the race ends and the menus come back. A
// trophy earned by the clear pops up on the screen.
//
// The distance is measured from the screen's own world position, so the screen stands where
// the bike stopped.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace motoway {

class jiangbei;

class UI_win : public engine::Component {
public:
    engine::Ref<engine::Transform> starobj;               ///< parent of the stars
    std::vector<engine::Ref<engine::Transform>> starlist; ///< starobj's children, at creation
    engine::Ref<engine::Text> money;                      ///< money display
    engine::Ref<engine::Text> showdistance;               ///< distance past the finish

private:
    float lerpdata = 0.f; ///< count-up progress 0..1

public:
    engine::Ref<engine::GameObject> double_;  ///< double-the-money button
    engine::Ref<engine::GameObject> get;      ///< take-the-money button
    engine::Ref<motoway::jiangbei> jiangbei_; ///< new-trophy popup
    std::int32_t starnum = 0;                 ///< stars earned

private:
    float longs = 0.f;         ///< distance past the finish line
    bool ischange = true;      ///< the count-up is running
    float addmoneymusic = 0.f; ///< seconds since the last money sound

public:
    std::int32_t showkey = 0; ///< stars shown so far

    /// Opens the screen for the race just finished. Once per race.
    void wakeup();
    /// Shows the next earned star, if any is left.
    void next();
    /// Take the money: the screen resets, the reward is paid, the race ends.
    void getmoney(engine::GameObject& clicked);
    /// Asks the ad flow for the double-reward video.
    void doublemoney(engine::GameObject& clicked);
    /// The double-reward video has paid: the reward doubles and is taken.
    void Ad1CallBack();
    /// Hides the stars and the screen.
    void active();
    /// Trophy `number` was earned: its popup opens.
    void addjiangbei(std::int32_t number);

    /// The distance past the finish of the race shown.
    float distancePastFinish() const { return longs; }
    /// The count-up is still running.
    bool countingUp() const { return ischange; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool m_listening = false; ///< Ad1CallBack is on the event bus
};

} // namespace motoway
