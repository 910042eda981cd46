/*
 * Guarded lookups into the road builder's lane paths, going from path to segment to lane marker.
 * HasLaneRows says whether there is anything to walk, and LaneMarker then resolves one marker at a
 * time.
 */
#include "game/traffic/lane_rows.h"

#include "engine/core/transform.h"
#include "game/road/dynamic_map.h"
#include "game/road/line_list.h"

namespace motoway {

// Only the first path is examined. Later ones may still be null or shorter, which LaneMarker
// checks on each call.
bool HasLaneRows(const dynamicMap* map) {
    if (!map || map->linelistcount.empty()) return false;
    // The builder steps every cursor by the first lane path's segment count.
    const line_list* first = map->linelistcount.front().get();
    return first && !first->allline.empty();
}

engine::Transform* LaneMarker(const dynamicMap& map, int rowid, int id, int lane) {
    if (rowid < 0 || static_cast<std::size_t>(rowid) >= map.linelistcount.size()) return nullptr;
    const line_list* path = map.linelistcount[static_cast<std::size_t>(rowid)].get();
    if (!path || id < 0 || static_cast<std::size_t>(id) >= path->allline.size()) return nullptr;
    // Marker counts are checked per segment, so segments may differ in lane count.
    const auto& markers = path->allline[static_cast<std::size_t>(id)];
    if (lane < 0 || static_cast<std::size_t>(lane) >= markers.size()) return nullptr;
    return markers[static_cast<std::size_t>(lane)].get();
}

} // namespace motoway
