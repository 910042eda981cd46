/*
 * Turns a road piece's centre points into rows of lane markers. setdata walks the points in pairs,
 * finds each segment's sideways direction and sets markers across its middle. getnext and
 * updatequate work on the allline it fills, so it has to run before them; getnext does no range
 * check of its own.
 */
#include "game/road/line_list.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/bike/forworld_drive.h"
#include "game/race/game.h"

namespace motoway {

void line_list::Start() {
    game* race = game::Single();
    player = race && race->player_forworld ? &race->player_forworld->transform() : nullptr;
}

void line_list::setdata() {
    allline.clear();
    // The markers go under the centre points, not under this object, so the list of points
    // stays what it was when the walk began.
    const std::vector<engine::Transform*> points = transform().children();
    for (std::size_t i = 0; i < points.size(); ++i) {
        line.emplace_back(points[i]);
        if (i == 0) continue;
        const engine::Vector3 previous = points[i - 1]->position();
        const engine::Vector3 current = points[i]->position();
        a = engine::Vector3(0.f, 1.f, 0.f);
        b = previous - current;
        // For a road along +z, b points to -z and this product to -x, so lane 0, whose spread is
        // negative, lies on the +x side. The two points must differ horizontally, or the division
        // below has a zero length.
        const engine::Vector3 across = engine::Vector3::Cross(a, b);
        vector = across / across.magnitude();
        // Added before the check below, so that index k still means segment k when no markers are
        // laid.
        std::vector<engine::Ref<engine::Transform>>& markers = allline.emplace_back();
        if (road_number <= 0 || !cube) continue;
        const engine::Vector3 middle = previous + (current - previous) * 0.5f;
        for (int lane = 0; lane < road_number; ++lane) {
            const float r = static_cast<float>(lane) + 0.5f;
            // Lane centres on a scale from -1 to 1: four lanes give -0.75, -0.25, 0.25 and 0.75.
            const float spread = r / static_cast<float>(road_number) * 2.f - 1.f;
            v3 = middle + vector * (road_width * spread);
            engine::GameObject& marker =
                engine().Instantiate(*cube, v3, engine::Quaternion::identity());
            marker.transform().SetParent(points[i], true);
            markers.emplace_back(marker.transform());
        }
    }
}

engine::Transform* line_list::getnext(int row, int id) const {
    return allline[static_cast<std::size_t>(id)][static_cast<std::size_t>(row)].get();
}

void line_list::updatequate() {
    // Written as k + 1 because size() - 1 would wrap round on an empty list.
    for (std::size_t k = 0; k + 1 < allline.size(); ++k)
        updatequate(static_cast<int>(k));
}

void line_list::updatequate(int id) {
    const auto& here = allline[static_cast<std::size_t>(id)];
    const auto& next = allline[static_cast<std::size_t>(id) + 1];
    for (std::size_t j = 0; j < std::min(here.size(), next.size()); ++j)
        if (here[j] && next[j]) here[j]->LookAt(*next[j]);
}

} // namespace motoway
