/*
 * Runs the stored fuzz inputs as ordinary tests, one test for each entry of kTargets. A target's
 * name selects its corpus folder, and its run function gets the bytes of each file there and
 * returns a finding if something broke.
 */
#include "fuzz/fuzz_entries.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace motoway::fuzz {
namespace {

namespace fs = std::filesystem;

// Every seed and every input that once broke something, fed to the function the fuzzer calls.
class CorpusReplay : public testing::TestWithParam<Target> {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
};

TEST_P(CorpusReplay, NoInputBreaksAnInvariant) {
    const fs::path folder = fs::path(MOTOWAY_FUZZ_CORPUS_DIR) / GetParam().name;
    // Stops here because iterating over a missing folder would throw.
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int replayed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // Binary mode hands over the bytes unchanged.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().filename().string());
        const Finding broken = GetParam().run(text.str());
        // The finding is dereferenced only on failure, when it holds one.
        EXPECT_FALSE(broken) << *broken;
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "an empty corpus guards nothing";
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace motoway::fuzz
