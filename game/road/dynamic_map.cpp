/*
 * Keeps a ring of road pieces moving ahead of the rider and switches their contents on and off.
 * Start lays the pieces along z, sorts their children into per-piece lists that share the index of
 * mapObjList, and gathers the lane paths. Each frame Update recycles at most one piece, then
 * advances the reveal cursor and, when nottouch is false, the proximity cursor. Both cursors
 * circle the pieces in the order in which they are recycled and stop at the first object out of
 * reach, so they depend on the lists being sorted by z.
 */
#include "game/road/dynamic_map.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/race/game.h"
#include "game/road/impactor.h"
#include "game/road/line_list.h"
#include "game/road/toendscene.h"
#include "game/traffic/enemyfather.h"

namespace motoway {

dynamicMap* dynamicMap::dynamicMap_ = nullptr;

namespace {

constexpr float kRecycleBehind = 40.f;   // how far the rider leaves a piece before it moves on
constexpr int kRevealBatch = 10;         // decorations shown per frame once one is in reach
constexpr int kSpawnerPointsFromEnd = 5; // the spawner starts this many points before the end
constexpr std::string_view kNeverHidden = "s12";
constexpr std::string_view kKnockableTag = "scene2";
constexpr std::string_view kLanePathTag = "line_list";

bool NeverHidden(const engine::GameObject& obj) {
    return obj.name() == kNeverHidden;
}

float WorldZ(const engine::Component& c) {
    return c.transform().position().z;
}

/// Inserts `item` before the first entry lying farther along z; equal z keeps arrival order.
template <class T> void InsertByZ(std::vector<engine::Ref<T>>& list, T& item) {
    const float z = WorldZ(item);
    // Inserting 7 into 3, 7, 12 puts it after the other 7 and before the 12. Null entries are
    // stepped over.
    auto at = std::find_if(list.begin(), list.end(),
                           [z](const engine::Ref<T>& e) { return e && WorldZ(*e) > z; });
    list.insert(at, engine::Ref<T>(item));
}

} // namespace

// Wraps by repeated steps: key(-1, 4) gives 3 and key(4, 4) gives 0. A count of 0 would loop
// forever.
int dynamicMap::key(int i, int count) {
    while (i < 0)
        i += count;
    while (i >= count)
        i -= count;
    return i;
}

void dynamicMap::Awake() {
    dynamicMap_ = this;
}

void dynamicMap::OnDestroy() {
    // Another builder may have taken the pointer since, and its registration must survive this
    // one's destruction.
    if (dynamicMap_ == this) dynamicMap_ = nullptr;
}

float dynamicMap::RiderZ() const {
    return player ? player->position().z : 0.f;
}

void dynamicMap::Start() {
    dynamicMap_ = this;
    game* race = game::Single();
    if (race) player = race->player;

    // A list set beforehand needs one length per piece, since it is indexed by piece without a
    // check. Four pieces of 58 make allline 232.
    if (mapintervallist.empty()) mapintervallist.assign(mapObjList.size(), mapinterval);
    for (float length : mapintervallist)
        allline += length;
    // The pieces must stand in place before gathering, which sorts and hides their children by
    // world z.
    LayPieces();

    scenebodylist.clear();
    implists.clear();
    for (std::size_t i = 0; i < mapObjList.size(); ++i)
        GatherPiece(static_cast<int>(i));

    if (race && race->hasrow) {
        for (auto& path : linelistcount)
            if (path) path->setdata();
        PlaceSpawnerCursor();
    }
}

void dynamicMap::LayPieces() {
    float z = 0.f;
    for (std::size_t i = 0; i < mapObjList.size(); ++i) {
        // A piece's position is its middle, so neighbours stand half of each length apart: lengths
        // 58 and 80 put the second piece at 29 + 40 = 69.
        if (i > 0) z += mapintervallist[i - 1] * 0.5f + mapintervallist[i] * 0.5f;
        if (mapObjList[i]) mapObjList[i]->transform().setPosition(engine::Vector3(0.f, 0.f, z));
    }
}

void dynamicMap::GatherPiece(int i) {
    // The empty lists are added before the null check, so a missing piece does not shift the
    // indexes of those after it.
    if (openDynamicMap) {
        scenebodylist.emplace_back();
        implists.emplace_back();
    }
    engine::GameObject* piece = mapObjList[static_cast<std::size_t>(i)].get();
    if (!piece) return;
    const float riderZ = RiderZ();
    bool hasLanePath = false;
    // A copy of children: a lane path may be added under the piece below.
    const std::vector<engine::Transform*> children = piece->transform().children();
    for (engine::Transform* child : children) {
        engine::GameObject& obj = child->gameObject();
        if (obj.CompareTag(kKnockableTag)) {
            if (!openDynamicMap) continue;
            // One knockable object is enough to turn the proximity pass off, even if nottouch was
            // false before.
            nottouch = true;
            Impactor& knockable = getcom<Impactor>(obj);
            imp = knockable;
            InsertByZ(implists.back(), knockable);
        } else if (obj.CompareTag(kLanePathTag)) {
            linelistcount.emplace_back(getcom<line_list>(obj));
            hasLanePath = true;
        } else if (openDynamicMap) {
            InsertByZ(scenebodylist.back(), *child);
            if (child->position().z - riderZ > openactive && !NeverHidden(obj))
                obj.SetActive(false);
        }
    }
    // A piece without its own lane path gets a copy of the first one found, so traffic can cross
    // it too. Pieces gathered before any path exists get none.
    if (!hasLanePath) AddLanePathCopy(*piece);
}

void dynamicMap::AddLanePathCopy(engine::GameObject& piece) {
    if (linelistcount.empty() || !linelistcount[0]) return;
    const line_list& original = *linelistcount[0];
    engine::GameObject& made = engine().Instantiate(original.gameObject(), &piece.transform());
    line_list& copy = getcom<line_list>(made);
    // A rebuilt template carries only what its builder sets; the lanes are set on the scene's
    // object, so the copy takes them from there.
    copy.road_width = original.road_width;
    copy.road_number = original.road_number;
    copy.cube = original.cube;
    linelistcount.emplace_back(copy);
}

std::optional<dynamicMap::LaneCursor> dynamicMap::SpawnerCursor() const {
    if (linelistcount.empty() || !linelistcount.back()) return std::nullopt;
    const line_list& last = *linelistcount.back();
    const int n = static_cast<int>(last.line.size());
    // With 20 points the cursor starts at 15; 5 points are the minimum and start it at 0.
    if (n < kSpawnerPointsFromEnd) return std::nullopt;
    LaneCursor cursor;
    cursor.rowid = static_cast<int>(linelistcount.size()) - 1;
    cursor.id = n - kSpawnerPointsFromEnd;
    cursor.point = last.line[static_cast<std::size_t>(cursor.id)].get();
    if (!cursor.point) return std::nullopt;
    return cursor;
}

void dynamicMap::PlaceSpawnerCursor() {
    const std::optional<LaneCursor> cursor = SpawnerCursor();
    enemyfather* spawner = enemyfather::Single();
    if (!cursor || !spawner) return;
    spawner->transform().setPosition(cursor->point->position());
    spawner->rowid = cursor->rowid;
    spawner->id = cursor->id;
    spawner->rowtransform = cursor->point;
}

void dynamicMap::Update() {
    if (!player || mapObjList.empty()) return;
    const std::size_t rear = static_cast<std::size_t>(listindex);
    if (engine::GameObject* piece = mapObjList[rear].get()) {
        // Half the length past the middle is the far edge: a piece of 58 at z 0 ends at 29, so it
        // moves on once the rider is beyond 69.
        const float farEnd = piece->transform().position().z + mapintervallist[rear] * 0.5f;
        if (RiderZ() - kRecycleBehind > farEnd) nextmodel();
    }
    if (openDynamicMap) {
        showscene();
        if (!nottouch) opentouch();
    }
}

void dynamicMap::nextmodel() {
    const int i = listindex;
    const std::size_t at = static_cast<std::size_t>(i);
    const float length = mapintervallist[at];
    // The wall advances by this one piece's length, not by allline, because that is how far the
    // rear edge of the road moves.
    if (wall) {
        v3 = wall->transform().position();
        v3.z += length;
        wall->transform().setPosition(v3);
    }
    engine::GameObject& piece = *mapObjList[at];
    v3 = piece.transform().position();
    // The total length carries the piece just past the front one: with four pieces of 58 it goes
    // from 0 to 232, next to the one at 174.
    v3.z += allline;
    piece.transform().setPosition(v3);

    const game* race = game::Single();
    // The test adds a full length to the new middle, so a piece of 58 moved to 1000 is already
    // dropped for a finish at 1050. Later pieces that meet the test are hidden too, but only the
    // first places the run-out.
    if (changeEndScene && race && race->maxdistance < v3.z + length) {
        piece.SetActive(false);
        if (!toendmap) {
            toendmap = true;
            addendscene(i);
        }
    }
    if (openDynamicMap) {
        for (auto& knockable : implists[at])
            if (knockable) knockable->remake();
        for (auto& decoration : scenebodylist[at])
            if (decoration && !NeverHidden(decoration->gameObject()))
                decoration->gameObject().SetActive(false);
    }
    listindex = key(listindex + 1, static_cast<int>(mapObjList.size()));
    ++index;
}

void dynamicMap::showscene() {
    if (scenebodylist.empty()) return;
    const auto& decorations = scenebodylist[static_cast<std::size_t>(openindex)];
    if (decorations.empty()) {
        shownextscene(); // a piece without decorations only moves the cursor on
        return;
    }
    const engine::Transform* next = decorations[static_cast<std::size_t>(opensceneindex)].get();
    // Testing the next decoration is enough, as those after it in the piece lie no nearer. A null
    // entry counts as due, so it cannot block the cursor.
    if (next && next->position().z - RiderZ() >= openactive) return;
    // A batch may run over into the following piece and show decorations there before they are in
    // reach.
    for (int k = 0; k < kRevealBatch; ++k)
        shownextscene();
}

void dynamicMap::shownextscene() {
    const auto& decorations = scenebodylist[static_cast<std::size_t>(openindex)];
    const std::size_t at = static_cast<std::size_t>(opensceneindex);
    // For an empty piece the bounds check shows nothing, and the increment below then passes the
    // end and moves on to the next piece.
    if (at < decorations.size() && decorations[at]) decorations[at]->gameObject().SetActive(true);
    ++opensceneindex;
    if (static_cast<std::size_t>(opensceneindex) >= decorations.size()) {
        opensceneindex = 0;
        openindex = key(openindex + 1, static_cast<int>(scenebodylist.size()));
    }
}

void dynamicMap::opentouch() {
    if (implists.empty()) return;
    // Each turn passes an impactor or an empty piece, so pieces plus impactors cover a lap: 4
    // pieces with 6 impactors allow 10 turns.
    std::size_t budget = implists.size();
    for (const auto& list : implists)
        budget += list.size();
    // Every impactor may be in reach at once; one lap of the cursor is the most a frame takes.
    const float riderZ = RiderZ();
    for (; budget > 0; --budget) {
        const auto& list = implists[static_cast<std::size_t>(touchlistindex)];
        if (static_cast<std::size_t>(touchlistindex_) < list.size()) {
            Impactor* next = list[static_cast<std::size_t>(touchlistindex_)].get();
            // Objects behind the rider give a negative distance and count as in reach, so the
            // cursor catches up with them.
            if (next && next->worldv3.z - riderZ >= touchscene) return;
            if (next) next->addbody();
            ++touchlistindex_;
        }
        if (static_cast<std::size_t>(touchlistindex_) >= list.size()) {
            touchlistindex_ = 0;
            touchlistindex = key(touchlistindex + 1, static_cast<int>(implists.size()));
        }
    }
}

void dynamicMap::addendscene(int id) {
    if (!toend) return;
    toend->gameObject().SetActive(true);
    const std::size_t at = static_cast<std::size_t>(id);
    const float z = mapObjList[at]->transform().position().z;
    // The run-out goes to the near edge of the hidden piece, where the remaining road stops: a
    // middle of 1000 and a length of 58 give 971.
    toend->setposition(engine::Vector3(0.f, 0.f, z - 0.5f * mapintervallist[at]));
}

engine::Transform* dynamicMap::nextrow(int rowid, int id, int row, int& outRowid,
                                       int& outId) const {
    // Needs at least one lane path, as the first is read unchecked. Its segment and lane counts
    // are applied to every path, so the others must have at least as many.
    const line_list& first = *linelistcount[0];
    ++id;
    // With 20 segments, a step from 19 lands on segment 0 of the next piece, and after the last
    // piece on piece 0.
    if (static_cast<std::size_t>(id) >= first.allline.size()) {
        rowid = key(rowid + 1, static_cast<int>(linelistcount.size()));
        id = 0;
    }
    outRowid = rowid;
    outId = id;
    const line_list& path = *linelistcount[static_cast<std::size_t>(rowid)];
    if (row < first.road_number)
        return path.allline[static_cast<std::size_t>(id)][static_cast<std::size_t>(row)].get();
    return path.line[static_cast<std::size_t>(id)].get();
}

} // namespace motoway
