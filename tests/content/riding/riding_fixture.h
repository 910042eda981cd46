#pragma once
// The content fixture with physics and animators installed and the riding test scene built in
// the coast theme; the parts of the scene are at hand.
#include "content/riding/race_scene.h"
#include "tests/content/content_fixture.h"

namespace content_testing {

class RidingFixture : public ContentFixture {
protected:
    RidingFixture();

    content::riding::RaceSceneParts parts;
};

} // namespace content_testing
