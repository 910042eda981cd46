/*
 * Makes a few road pieces serve as an endless road. Start gathers them and hides the parent,
 * setposition lays them out from index 0, and Update watches the piece at nowid, calling shownext
 * once the rider has left it behind. The list is a ring: nowid is the rear, and the slot before it
 * is the front.
 */
#include "game/road/toendscene.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/race/game.h"

namespace motoway {

namespace {
constexpr float kPassedBy = 10.f; // how far past a piece's far end the rider gets before it moves
} // namespace

void toendscene::Start() {
    const std::vector<engine::Transform*> pieces = transform().children();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        objlist.emplace_back(pieces[i]->gameObject());
        pieces[i]->setPosition(engine::Vector3(0.f, 0.f, longs * static_cast<float>(i)));
    }
    gameObject().SetActive(false);
}

void toendscene::setposition(const engine::Vector3& endposition) {
    // Pieces are placed by their centres: with longs 200 and an end at z 1000, they stand at 1100,
    // 1300 and so on.
    v3 = engine::Vector3(endposition.x, endposition.y, endposition.z + longs * 0.5f);
    for (std::size_t k = 0; k < objlist.size(); ++k) {
        if (k > 0) v3.z += longs;
        if (objlist[k]) objlist[k]->transform().setPosition(v3);
    }
}

void toendscene::Update() {
    const game* race = game::Single();
    if (!race || !race->player || objlist.empty()) return;
    const engine::GameObject* rear = objlist[static_cast<std::size_t>(nowid)].get();
    if (!rear) return;
    // A piece centred at 1100 with longs 200 ends at 1200 and moves once the rider is past 1210.
    if (race->player->position().z > rear->transform().position().z + longs * 0.5f + kPassedBy)
        shownext();
}

void toendscene::shownext() {
    const int count = static_cast<int>(objlist.size());
    engine::GameObject& rear = *objlist[static_cast<std::size_t>(nowid)];
    rear.SetActive(true);
    // With three pieces, nowid 0 gives 2 and nowid 1 gives 0. A single piece is its own front and
    // just moves on by longs.
    const int front = nowid - 1 < 0 ? count - 1 : nowid - 1;
    const engine::Vector3 ahead = objlist[static_cast<std::size_t>(front)]->transform().position();
    rear.transform().setPosition(engine::Vector3(ahead.x, ahead.y, ahead.z + longs));
    ++nowid;
    if (nowid >= count) nowid -= count;
}

} // namespace motoway
