// A flying coin: it rises for 0.2 s to a point a random step off its start, holds there for
// 0.25 s, flies for 0.4 s to the header's money counter and goes; D starts it again.
#include "game/ui/show_money.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/ui/rect_transform.h"
#include "game/data/game_data.h"
#include "tests/game/race/reward_screens.h"

namespace motoway {
namespace {

class ShowMoneyTest : public testing_support::RewardsFixture {
protected:
    static constexpr double kDt = 1.0 / 64.0;
    showMoney& Launch(engine::Vector2 from) {
        game_data::Single().showmoney(from);
        return *Coins().back();
    }
    engine::Vector2 At(const showMoney& coin) {
        return coin.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
    }
    /// Frames until the coin leaves `state`.
    int FramesIn(const showMoney& coin, std::int32_t state) {
        int frames = 0;
        while (coin.state == state && frames < 200) {
            Frame(1, kDt);
            ++frames;
        }
        return frames;
    }
};

TEST_F(ShowMoneyTest, ACoinRisesHoldsAndFliesToTheMoneyCounter) {
    const engine::Vector2 size = core->thistrans->rect().size();
    showMoney& coin = Launch({100.f, -50.f});
    EXPECT_TRUE(coin.gameObject().activeSelf());
    EXPECT_EQ(coin.state, 0);
    EXPECT_EQ(At(coin), engine::Vector2(100.f, -50.f));
    const engine::Vector2 jump = coin.jumpv2 - coin.startv2;
    for (float offset : {jump.x, jump.y}) {
        EXPECT_GE(offset, -250.f);
        EXPECT_LT(offset, 250.f);
        EXPECT_EQ(offset, std::floor(offset));
    }
    EXPECT_NEAR(coin.endv2.x, 0.35f * size.x, 1e-3f);
    EXPECT_NEAR(coin.endv2.y, 0.46f * size.y, 1e-3f);

    Frame(1, kDt);
    const engine::Vector2 rising = coin.startv2 + (coin.jumpv2 - coin.startv2) * (5.f / 64.f);
    EXPECT_NEAR(At(coin).x, rising.x, 1e-3f);
    EXPECT_NEAR(At(coin).y, rising.y, 1e-3f);
    // 0.2 s, 0.25 s and 0.4 s at 64 frames a second, each phase ending in the frame it is full.
    EXPECT_EQ(1 + FramesIn(coin, 0), 13);
    EXPECT_EQ(FramesIn(coin, 1), 16);
    EXPECT_EQ(At(coin), coin.jumpv2);
    Frame(1, kDt);
    EXPECT_EQ(coin.state, 2);
    EXPECT_NEAR(At(coin).x, coin.jumpv2.x + (coin.endv2.x - coin.jumpv2.x) * (2.5f / 64.f), 1e-3f);
    int flying = 1;
    while (!Coins().empty() && flying < 200) {
        Frame(1, kDt);
        ++flying;
    }
    EXPECT_EQ(flying, 26) << "the coin goes in the frame it reaches the counter";
}

TEST_F(ShowMoneyTest, TheDKeyStartsTheCoinAgainFromThePointer) {
    showMoney& coin = Launch({0.f, 0.f});
    Frame(20, kDt);
    ASSERT_EQ(coin.state, 1);
    engine::InputEvent move;
    move.kind = engine::InputEvent::Kind::PointerMove;
    move.position = {300.f, 200.f};
    engine().input().Push(move);
    engine::InputEvent press;
    press.kind = engine::InputEvent::Kind::KeyDown;
    press.key = engine::Key::D;
    engine().input().Push(press);
    Frame(1, kDt);
    EXPECT_EQ(coin.state, 0);
    EXPECT_EQ(coin.lerpval, 0.f);
    EXPECT_EQ(coin.startv2, engine::Vector2(300.f, 200.f));
}

} // namespace
} // namespace motoway
