#pragma once
// What the traffic may ask of the road builder's lane paths. A scene without lane paths, or with
// lane paths of fewer than two centre points, has no rows to walk: its lane cars drive freely.
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace motoway {

class dynamicMap;

/// True when `map` holds lane paths with segments, so its lane cursors can step along them.
bool HasLaneRows(const dynamicMap* map);
/// Marker `lane` of segment `id` of lane path `rowid`, or null when there is no such marker.
engine::Transform* LaneMarker(const dynamicMap& map, int rowid, int id, int lane);

} // namespace motoway
