/*
 * Steers a car by a lane cursor: setvalue places the cursor, getnextrow trades it for the next
 * marker, and Update turns towards that marker and drives on. The finish and fall checks and the
 * drive itself come from the free car.
 */
#include "game/traffic/ai_npc_row.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/road/dynamic_map.h"
#include "game/traffic/lane_rows.h"

namespace motoway {

namespace {

/// How fast a lane car turns towards its marker: the share of the way covered per second.
constexpr float kSteerRate = 2.f;

} // namespace

void AI_NPC_row::setvalue(std::int32_t rowid_, std::int32_t id_, std::int32_t row_) {
    rowid = rowid_;
    id = id_;
    row = row_;
    getnextrow();
}

void AI_NPC_row::getnextrow() {
    const dynamicMap* map = dynamicMap::Single();
    // Clearing the marker makes Update fall back to free driving.
    if (!HasLaneRows(map)) {
        nexttrans.reset();
        return;
    }
    nexttrans = map->nextrow(rowid, id, row, rowid, id);
}

float AI_NPC_row::GetAngle(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector3::Dot(a, b);
}

void AI_NPC_row::Update() {
    engine::Transform* target = nexttrans.get();
    if (!target) {
        AI_NPC::Update();
        return;
    }
    if (PassedFinish()) return;
    engine::Transform& t = transform();
    q4 = t.rotation();
    // LookAt turns the car fully at once; that result only serves as the goal of the blend from
    // q4, so q4 must be read first. A frame of 0.02 seconds covers 0.04 of the turn.
    t.LookAt(*target);
    t.setRotation(engine::Quaternion::Lerp(q4, t.rotation(), kSteerRate * time().deltaTime()));
    const float reach = kReachedDistance * kReachedDistance;
    const engine::Vector3 gap = t.position() - target->position();
    // Both sides are squared, so under 9 means closer than 3 units. The new marker steers from the
    // next frame.
    if (gap.sqrMagnitude() < reach) getnextrow();
    if (FellOff()) return;
    DriveForward();
}

} // namespace motoway
