// The audio manager: registration, play/cover/stop, pause-all and resume-all, volume and the
// background track draw, on the null audio backend.
#include "game/audio/music.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/audio/music_add.h"
#include "tests/game/data/save_fixture.h"

namespace motoway {
namespace {

class MusicTest : public testing_support::SaveFixture {
protected:
    void SetUp() override {
        // The saved master volume behind the volume checks below: an entry with a factor of 0.5
        // ends up at 0.2 * 0.5 = 0.1.
        Start().userdata.volume = 0.2f;
        engine::InstallAudio(engine());
        // The audio system is installed first, so it is there for any source the manager adds.
        manager = &engine().CreateGameObject("music").AddComponent<music>();
        for (musicclass id :
             {musicclass::kaichesheng, musicclass::jiasu, musicclass::shache, musicclass::BGM1,
              musicclass::BGM2, musicclass::BGM3, musicclass::BGM4}) {
            // Long enough never to end on its own within a test.
            auto clip = std::make_shared<const engine::AudioClip>(
                std::string(MusicClassName(id)), 1, 1000, std::vector<std::int16_t>(100000));
            // Only these seven identifiers have a clip. The tests of a missing clip use
            // zhuangjilangan, so adding it here would break them.
            manager->music_key.push_back({id, clip, 1.f, {}});
        }
    }

    // Makes a new object on every call, so adding the same identifier twice gives two separate
    // sources that compete for one slot.
    engine::AudioSource& Add(musicclass id, const std::string& name, float volume = 1.f) {
        engine::AudioSource* source = manager->add(id, engine().CreateGameObject(name), volume);
        EXPECT_NE(source, nullptr) << name;
        return *source;
    }

    music* manager = nullptr;
};

TEST_F(MusicTest, RegistrationFillsTheSlotAndTheLastRegistrationOwnsTheSound) {
    EXPECT_EQ(music::Single(), manager);
    // The list has its full length before anything is registered, and a slot without a source
    // reads as null.
    ASSERT_EQ(manager->musiclist.size(), 33u);
    EXPECT_EQ(manager->getmusic(musicclass::kaichesheng), nullptr);

    engine::AudioSource& first = Add(musicclass::kaichesheng, "bike");
    // Takes the slot over from the first bike. The first source still exists, but playing by
    // identifier no longer reaches it.
    engine::AudioSource& second = Add(musicclass::kaichesheng, "other bike");
    EXPECT_EQ(manager->getmusic(musicclass::kaichesheng), &second);
    EXPECT_EQ(second.clip()->name(), "kaichesheng");
    manager->play(musicclass::kaichesheng, false);
    EXPECT_TRUE(second.isPlaying());
    EXPECT_FALSE(first.isPlaying());
}

TEST_F(MusicTest, AnIdentifierWithoutAClipLogsAndChangesNothing) {
    // The capture must be alive before the call whose message it is to catch.
    engine::LogCapture log;
    engine::GameObject& obj = engine().CreateGameObject("railing");
    EXPECT_EQ(manager->add(musicclass::zhuangjilangan, obj, 1.f), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "添加音乐失败 zhuangjilangan - railing"));
    // The refusal comes before any source is created, so the object is left without a stray
    // component.
    EXPECT_EQ(obj.GetComponent<engine::AudioSource>(), nullptr);
    // Playing, stopping and re-pitching an empty slot are quiet.
    manager->play(musicclass::zhuangjilangan, true);
    manager->stop(musicclass::zhuangjilangan);
    manager->setmusicpitch(musicclass::zhuangjilangan, 2.f);
    EXPECT_EQ(manager->getmusic(musicclass::zhuangjilangan), nullptr);
}

TEST_F(MusicTest, CoverRestartsAPlayingSoundAndWithoutItTheSoundRunsOn) {
    engine::AudioSource& boost = Add(musicclass::jiasu, "boost");
    engine::AudioSource& bike = Add(musicclass::kaichesheng, "bike");
    manager->play(musicclass::jiasu, true);
    manager->play(musicclass::kaichesheng, false);
    // A quarter of a second carries both sounds past 0.2 s, so a restart can be told from a sound
    // that ran on.
    engine().Step(0.25);
    ASSERT_GT(boost.time(), 0.2f);
    // The second argument decides what happens to a sound that is already playing: true starts it
    // again from zero, false leaves it alone. No frame follows, so the restarted time is exactly
    // 0.
    manager->play(musicclass::jiasu, true);
    manager->play(musicclass::kaichesheng, false);
    EXPECT_FLOAT_EQ(boost.time(), 0.f);
    EXPECT_GT(bike.time(), 0.2f);

    // The new pitch applies to the source at once, while it is playing.
    manager->setmusicpitch(musicclass::jiasu, 1.3f);
    EXPECT_FLOAT_EQ(boost.pitch(), 1.3f);
    manager->stop(musicclass::jiasu);
    EXPECT_FALSE(boost.isPlaying());
}

TEST_F(MusicTest, ResumeAllPlaysWhatThePauseAllPausedOnceAndSkipsSourcesThatWent) {
    engine::AudioSource& bike = Add(musicclass::kaichesheng, "bike");
    engine::AudioSource& track = Add(musicclass::BGM2, "track");
    engine::AudioSource& brake = Add(musicclass::shache, "brake");
    engine::AudioSource& boost = Add(musicclass::jiasu, "boost");
    manager->play(musicclass::kaichesheng, false);
    manager->play(musicclass::BGM2, false);
    manager->play(musicclass::jiasu, false);
    // The brake was never started, so this stop has nothing to do and the brake must stay out of
    // the resume list.
    manager->stop(musicclass::shache);

    // Without an argument stop() pauses what is playing and remembers it in stopmusic: bike, track
    // and boost make three.
    manager->stop();
    EXPECT_EQ(manager->stopmusic.size(), 3u);
    EXPECT_FALSE(bike.isPlaying());
    EXPECT_TRUE(bike.isPaused());
    // The boost's object goes while the advert is up.
    engine().Destroy(boost.gameObject());
    // Gives the destruction a frame to take effect, so that the list holds an entry whose source
    // is gone.
    engine().Step(0.1);

    // Resumes the remembered sources that still exist, passes over the lost one and empties the
    // list. The brake was not on it and stays silent.
    manager->play();
    EXPECT_TRUE(bike.isPlaying());
    EXPECT_TRUE(track.isPlaying());
    EXPECT_FALSE(brake.isPlaying());
    EXPECT_TRUE(manager->stopmusic.empty());

    // A second resume-all must not start a sound that was stopped since.
    manager->stop(musicclass::kaichesheng);
    // The list was emptied by the first resume-all, so the bike sound has no entry left that could
    // start it.
    manager->play();
    EXPECT_FALSE(bike.isPlaying());
}

TEST_F(MusicTest, TwoPauseAllsInARowLeaveNothingToResume) {
    engine::AudioSource& bike = Add(musicclass::kaichesheng, "bike");
    manager->play(musicclass::kaichesheng, false);
    manager->stop();
    // Nothing is playing any more, so this second call leaves an empty list. What the first call
    // paused is forgotten and the next resume-all does not bring it back.
    manager->stop();
    EXPECT_TRUE(manager->stopmusic.empty());
    manager->play();
    EXPECT_FALSE(bike.isPlaying());
}

TEST_F(MusicTest, VolumeIsTheSavedOrGivenMasterTimesTheEntryFactor) {
    engine::AudioSource& bike = Add(musicclass::kaichesheng, "bike", 0.5f);
    EXPECT_FLOAT_EQ(bike.volume(), 0.1f);
    // A given master replaces the saved one in the product, 1 * 0.5 = 0.5, but is not written
    // back: the saved volume stays at 0.2.
    manager->setvolume(1.f);
    EXPECT_FLOAT_EQ(bike.volume(), 0.5f);
    EXPECT_FLOAT_EQ(game_data::Single().userdata.volume, 0.2f);
    // A negative value means "use the saved volume", which brings back 0.2 * 0.5 = 0.1.
    manager->setvolume(-1.f);
    EXPECT_FLOAT_EQ(bike.volume(), 0.1f);
}

TEST_F(MusicTest, PlayBGMDrawsEachOfTheFourTracks) {
    const musicclass tracks[] = {musicclass::BGM1, musicclass::BGM2, musicclass::BGM3,
                                 musicclass::BGM4};
    for (musicclass id : tracks)
        Add(id, std::string(MusicClassName(id)));
    std::set<std::int32_t> drawn;
    for (int i = 0; i < 200; ++i) {
        // Silences all four before each draw, so a track found playing afterwards can only have
        // been started by this draw.
        for (musicclass id : tracks)
            manager->stop(id);
        manager->playBGM();
        ASSERT_GE(manager->BGMid, 0);
        ASSERT_LT(manager->BGMid, 4);
        // BGMid is the zero-based index of the draw and nowBGM the identifier that belongs to it;
        // the two must agree.
        EXPECT_EQ(manager->nowBGM, tracks[manager->BGMid]);
        EXPECT_TRUE(manager->getmusic(manager->nowBGM)->isPlaying());
        drawn.insert(manager->BGMid);
    }
    // With an even draw, the chance that 200 rounds leave out one of the four is about 4 in 10^25,
    // so this does not fail by bad luck.
    EXPECT_EQ(drawn.size(), 4u);
}

TEST_F(MusicTest, MusicAddRegistersItsObjectWithItsFlagsAndRemovesItself) {
    engine::GameObject& bike = engine().CreateGameObject("bike");
    auto& adder = bike.AddComponent<music_add>();
    // The fields are set before the first frame, because the component acts on them once frames
    // run.
    adder.music_class = musicclass::kaichesheng;
    adder.play = true;
    adder.loop = true;
    adder.volume = 0.5f;
    engine::GameObject& railing = engine().CreateGameObject("railing");
    // An identifier without a clip, so this component takes the failing path of the same
    // registration.
    railing.AddComponent<music_add>().music_class = musicclass::zhuangjilangan;
    engine::LogCapture log;
    // Two frames leave room for the registration and for the component's removal afterwards.
    engine().Step(1.0 / 60.0);
    engine().Step(1.0 / 60.0);

    engine::AudioSource* source = bike.GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(manager->getmusic(musicclass::kaichesheng), source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop());
    // The sound plays because the component's play flag asked for it, not because the source
    // starts by itself.
    EXPECT_FALSE(source->playOnAwake());
    // The saved 0.2 times the component's factor of 0.5.
    EXPECT_FLOAT_EQ(source->volume(), 0.1f);
    EXPECT_EQ(bike.GetComponent<music_add>(), nullptr);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "添加音乐失败 zhuangjilangan - railing"));
    EXPECT_EQ(railing.GetComponent<engine::AudioSource>(), nullptr);
}

} // namespace
} // namespace motoway
