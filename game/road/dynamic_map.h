#pragma once
// Makes a short stretch of hand-built road endless. The race scene holds a fixed set of pieces
// laid end to end along +z; when the rider is 40 units past the rearmost one, it jumps forward by
// the length of them all, its decorations hidden again and its knockable objects reset. Far
// decorations stay hidden and are shown in batches as the rider nears. With a finish, the road
// stops there and the run-out takes over. It also gathers the lane paths and steps lane cursors
// for the traffic. One per race scene, reached through Single().
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace motoway {

class Impactor;
class line_list;
class toendscene;

class dynamicMap : public engine::Component {
public:
    static dynamicMap* dynamicMap_;     ///< the road builder of the loaded race scene, or null
    float mapinterval = 58.f;           ///< a piece's length when no per-piece length is given
    std::vector<float> mapintervallist; ///< each piece's length; filled at start when empty
    float openactive = 115.f;           ///< decorations farther ahead than this stay hidden
    float touchscene = 10.f;            ///< reach of the impactor proximity pass
    bool openDynamicMap = true;         ///< manage the pieces' decorations and impactors
    std::int32_t index = 0;             ///< pieces recycled so far
    std::int32_t listindex = 0;         ///< the rearmost piece, recycled next
    std::int32_t touchlistindex = 0;    ///< piece cursor of the proximity pass
    std::int32_t touchlistindex_ = 0;   ///< impactor cursor within that piece
    std::int32_t openindex = 0;         ///< piece cursor of the reveal pass
    std::int32_t opensceneindex = 0;    ///< decoration cursor within that piece
    bool changeEndScene = false;        ///< the road ends at the level's distance
    engine::Ref<toendscene> toend;      ///< the finish run-out
    std::vector<engine::Ref<engine::GameObject>> mapObjList; ///< the pieces, in road order
    /// Per piece, its decorations by world z.
    std::vector<std::vector<engine::Ref<engine::Transform>>> scenebodylist;
    engine::Ref<engine::GameObject> wall;  ///< keeps its distance to the rearmost piece
    engine::Ref<engine::Transform> player; ///< the player's bike body
    /// Per piece, its knockable roadside objects by world z.
    std::vector<std::vector<engine::Ref<Impactor>>> implists;
    engine::Ref<Impactor> imp;                         ///< the impactor registered last
    bool nottouch = true;                              ///< true keeps the proximity pass off
    std::vector<engine::Ref<line_list>> linelistcount; ///< one lane path per piece, in order
    float allline = 0.f;                               ///< the length of all pieces together
    bool toendmap = false;                             ///< the run-out has been placed
    engine::Vector3 v3;                                ///< scratch position

    /// The road builder of the loaded race scene, or null while none is loaded.
    static dynamicMap* Single() { return dynamicMap_; }

    /// One step of a lane cursor: segment `id` of piece `rowid`'s lane path moves on by one,
    /// into the next piece (wrapping) after the last segment. Returns lane `row`'s marker of the
    /// new segment, or its centre point when `row` is not a lane (the spawner passes 100).
    engine::Transform* nextrow(int rowid, int id, int row, int& outRowid, int& outId) const;
    /// `i` wrapped into 0 … count − 1; `count` must be positive.
    static int key(int i, int count);
    /// The component of type T on `obj`, added when it has none.
    template <class T> static T& getcom(engine::GameObject& obj) {
        if (T* c = obj.GetComponent<T>()) return *c;
        return obj.AddComponent<T>();
    }
    /// Places the finish run-out at piece `id`.
    void addendscene(int id);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Where the traffic spawner's lane cursor starts: a centre point of the last lane path.
    struct LaneCursor {
        int rowid = 0;
        int id = 0;
        engine::Transform* point = nullptr;
    };

    void nextmodel();
    void showscene();
    void shownextscene();
    void opentouch();

    void LayPieces();
    void GatherPiece(int i);
    void AddLanePathCopy(engine::GameObject& piece);
    float RiderZ() const;
    /// Empty when there is no lane path or the last one is too short to start on.
    std::optional<LaneCursor> SpawnerCursor() const;
    void PlaceSpawnerCursor();
};

} // namespace motoway
