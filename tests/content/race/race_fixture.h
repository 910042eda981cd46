#pragma once
// The content fixture with physics installed and one race scene built from its settings; the
// parts of the scene are at hand.
#include "content/race/themed_race.h"
#include "tests/content/content_fixture.h"

namespace content_testing {

class RaceFixture : public ContentFixture {
protected:
    RaceFixture();
    void Build(const content::race::RaceSceneSettings& settings);

    content::race::ThemedRaceParts parts;
};

} // namespace content_testing
