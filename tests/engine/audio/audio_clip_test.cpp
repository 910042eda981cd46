/*
 * Checks how clips are written to and read from WAV data, in memory and on disk. Most tests start
 * from bytes made by ToWav, damage or extend them at fixed header offsets, and feed the result
 * back to a reader. They therefore depend on ToWav writing a plain 44-byte header: the format
 * chunk at 12, the data chunk at 36 and the samples at 44. Log captures tie each rejected input to
 * its message.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// The step 997 is odd, so no value repeats within 65536 samples and a lost, doubled or swapped
// sample shows up in a comparison. It starts -32768, -31771, and so covers negative values too.
std::vector<std::int16_t> Ramp(std::size_t n) {
    std::vector<std::int16_t> s(n);
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<std::int16_t>(i * 997 % 65536 - 32768);
    return s;
}

// Overwrites four bytes in place, lowest byte first as RIFF stores its sizes: 68 becomes 44 00 00
// 00 in hex. The vector must already reach at + 4.
void Put32At(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(AudioClip, WavRoundTripKeepsEverySample) {
    for (int channels : {1, 2}) {
        // The sample count stays 602 for both layouts, so mono has 602 frames and stereo 301, and
        // the expected length halves with two channels.
        AudioClip clip("tone", channels, 22050, Ramp(2 * 301));
        auto back = AudioClip::FromWav("tone", clip.ToWav());
        ASSERT_TRUE(back) << channels;
        EXPECT_EQ(back->channels(), channels);
        EXPECT_EQ(back->sampleRate(), 22050);
        EXPECT_EQ(back->samples(), clip.samples());
        EXPECT_DOUBLE_EQ(back->length(), 2.0 * 301 / channels / 22050);
    }
}

TEST(AudioClip, SkipsUnknownChunksIncludingOddPadding) {
    AudioClip clip("c", 1, 8000, Ramp(10));
    std::vector<std::uint8_t> wav = clip.ToWav();
    // A 3-byte "LIST" chunk (padded to 4) between the format and the data chunks.
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is the end of the 12-byte RIFF header plus the 24-byte format chunk, so the new
    // chunk pushes the data chunk back by 12 bytes.
    wav.insert(wav.begin() + 36, list.begin(), list.end());
    // The RIFF size leaves out its own 8-byte prefix: 44 + 20 + 12 = 76 bytes in the file gives
    // 68.
    Put32At(wav, 4, static_cast<std::uint32_t>(wav.size() - 8));
    auto back = AudioClip::FromWav("c", wav);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples(), clip.samples());
}

TEST(AudioClip, DataChunkLongerThanTheFileKeepsTheWholeFrames) {
    AudioClip clip("s", 2, 8000, Ramp(20));
    std::vector<std::uint8_t> wav = clip.ToWav();
    Put32At(wav, 40, 0xFFFFFFFFu); // a streaming writer's open size
    wav.pop_back();                // and a frame cut short
    LogCapture log;
    auto back = AudioClip::FromWav("s", wav);
    ASSERT_TRUE(back);
    // 20 stereo samples are 10 frames or 40 bytes. With one byte gone, 39 remain, which hold 9
    // frames of 4 bytes; the last 3 bytes are dropped.
    EXPECT_EQ(back->frames(), 9u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "past the end"));
}

TEST(AudioClip, MalformedFilesAreReportedNotParsed) {
    const std::vector<std::uint8_t> good = AudioClip("m", 1, 8000, Ramp(8)).ToWav();
    // Returns a patched copy, so the cases do not affect one another. The patch must fit inside
    // the good file, since nothing is grown here.
    auto with = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
        std::vector<std::uint8_t> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    auto Cut = [](std::vector<std::uint8_t> b, std::size_t n) {
        b.resize(n);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // Each case breaks one header field and leaves the rest valid, so the expected message can
    // only come from that field. The "no format" case also cuts the data chunk off; otherwise the
    // reader would meet data before a format and report that instead.
    const std::vector<Case> cases = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"other container", with(8, {'A', 'V', 'I', ' '}), "not a RIFF/WAVE"},
        {"compressed", with(20, {2, 0}), "only PCM"},
        {"eight bits", with(34, {8, 0}), "only 16-bit"},
        {"three channels", with(22, {3, 0}), "mono or stereo"},
        {"zero rate", with(24, {0, 0, 0, 0}), "bad sample rate"},
        {"format chunk too short", with(16, {8, 0, 0, 0}), "broken format"},
        {"format chunk past the end", with(16, {0xff, 0xff, 0, 0}), "broken format"},
        {"no data", Cut(good, 36), "no data chunk"},
        {"no format", Cut(with(12, {'j', 'u', 'n', 'k'}), 36), "no format chunk"},
        {"data first", with(12, {'d', 'a', 't', 'a'}), "before the format"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps a message from an earlier one from satisfying the
        // checks.
        LogCapture log;
        EXPECT_EQ(AudioClip::FromWav("broken", c.bytes), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'broken'")) << c.what;
    }
}

TEST(AudioClip, FilesLoadWholeOrAsTheirHeaderAloneAndBadOnesAreErrors) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("motoway_clip_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    AudioClip clip("file", 2, 44100, Ramp(64));
    // An odd-sized chunk before the samples, so they do not start at byte 44.
    std::vector<std::uint8_t> wav = clip.ToWav();
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    wav.insert(wav.begin() + 36, list.begin(), list.end());
    Put32At(wav, 4, static_cast<std::uint32_t>(wav.size() - 8));
    {
        // The inner scope closes the stream, so the bytes are flushed before the file is read
        // back.
        std::ofstream out(dir / "file.wav", std::ios::binary);
        out.write(reinterpret_cast<const char*>(wav.data()),
                  static_cast<std::streamsize>(wav.size()));
    }

    auto whole = AudioClip::LoadWav("file", dir / "file.wav");
    ASSERT_TRUE(whole);
    EXPECT_FALSE(whole->inFile());
    EXPECT_EQ(whole->samples(), clip.samples());

    auto header = AudioClip::OpenWav("file", dir / "file.wav");
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->inFile());
    EXPECT_TRUE(header->samples().empty());
    EXPECT_EQ(header->channels(), 2);
    EXPECT_EQ(header->sampleRate(), 44100);
    EXPECT_EQ(header->frames(), clip.frames());
    EXPECT_DOUBLE_EQ(header->length(), clip.length());
    EXPECT_EQ(header->dataOffset(), 44u + list.size());
    // Reading the raw bytes at the reported offset shows that a header-only clip tells a later
    // reader where its samples really start, here 44 + 12 = 56. The plain copy relies on a
    // little-endian host, as WAV samples are stored that way.
    std::vector<std::int16_t> atOffset(clip.samples().size());
    std::memcpy(atOffset.data(), wav.data() + header->dataOffset(), atOffset.size() * 2);
    EXPECT_EQ(atOffset, clip.samples());

    ASSERT_TRUE(clip.SaveWav(dir / "saved.wav"));
    EXPECT_EQ(AudioClip::LoadWav("saved", dir / "saved.wav")->samples(), clip.samples());
    {
        std::ofstream out(dir / "broken.wav", std::ios::binary);
        out.write(reinterpret_cast<const char*>(wav.data()), 40); // cut inside the LIST chunk
    }
    // Both readers share one signature, so the same failures are asked of each.
    for (auto read : {&AudioClip::LoadWav, &AudioClip::OpenWav}) {
        LogCapture log;
        EXPECT_EQ(read("gone", dir / "gone.wav"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open"));
        EXPECT_EQ(read("broken", dir / "broken.wav"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'broken': no data chunk"));
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine
