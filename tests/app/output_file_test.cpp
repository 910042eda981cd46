/*
 * Checks how WriteOutputFile treats each kind of target: a regular file is replaced as a whole, a
 * symbolic link is followed to its target, and devices, pipes and descriptor paths are written in
 * place. Success is an empty optional and failure a message. The tests work in a fresh temporary
 * folder that is removed afterwards, and several also check that no .tmp file stays behind.
 */
#include "app/output_file.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace app {
namespace {

namespace fs = std::filesystem;

class OutputFile : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string, and dir can be set only after the call.
        std::string pattern = (fs::temp_directory_path() / "motoway-out-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path dir;
};

TEST_F(OutputFile, ARegularFileIsReplacedWholeNotWrittenInPlace) {
    const fs::path file = dir / "out.json";
    ASSERT_EQ(WriteOutputFile(file, "first"), std::nullopt);
    EXPECT_EQ(Read(file), "first");

    // A reader holding the old file (here a hard link to it) never sees it change under it.
    fs::create_hard_link(file, dir / "reader");
    // Writing in place would change the data shared by both names. The hard link still reading
    // "first" shows that the name now leads to a new file.
    ASSERT_EQ(WriteOutputFile(file, "second, longer"), std::nullopt);
    EXPECT_EQ(Read(file), "second, longer");
    EXPECT_EQ(Read(dir / "reader"), "first");
    EXPECT_FALSE(fs::exists(dir / "out.json.tmp"));
}

TEST_F(OutputFile, ASymbolicLinkIsFollowedAndStaysALink) {
    fs::create_directory(dir / "real");
    Write(dir / "real" / "out.json", "old");
    // A relative target is resolved from the folder of the link, not from the working directory of
    // the test.
    fs::create_symlink("real/out.json", dir / "relative");
    fs::create_symlink(dir / "real" / "new.json", dir / "dangling");
    fs::create_symlink(dir / "relative", dir / "chain");
    struct Case {
        fs::path link;
        fs::path target;
    };
    const Case cases[] = {
        {dir / "relative", dir / "real" / "out.json"},
        {dir / "dangling", dir / "real" / "new.json"}, // the target is made
        {dir / "chain", dir / "real" / "out.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.string());
        // Each link writes its own name, so the chain case cannot pass on the text left by the
        // relative one, which shares its target.
        ASSERT_EQ(WriteOutputFile(c.link, c.link.filename().string()), std::nullopt);
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(Read(c.target), c.link.filename().string());
    }
    EXPECT_FALSE(fs::exists(dir / "real" / "out.json.tmp"));
}

TEST_F(OutputFile, ALoopOfLinksIsRefused) {
    fs::create_symlink(dir / "b", dir / "a");
    fs::create_symlink(dir / "a", dir / "b");
    const auto failed = WriteOutputFile(dir / "a", "x");
    ASSERT_TRUE(failed);
    // The message has to name the path the caller gave.
    EXPECT_NE(failed->find((dir / "a").string()), std::string::npos) << *failed;
    EXPECT_TRUE(fs::is_symlink(dir / "a"));
}

TEST_F(OutputFile, ADeviceNodeIsWrittenInPlace) {
    // A node of its own for the null device, so the real /dev/null is never at stake.
    const fs::path node = dir / "null";
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "mknod is not permitted here: " << std::strerror(errno);
    const auto failed = WriteOutputFile(node, "into the void");
    if (failed && failed->find("Permission denied") != std::string::npos)
        GTEST_SKIP() << "the test folder is mounted without devices: " << *failed;
    EXPECT_EQ(failed, std::nullopt);
    EXPECT_TRUE(fs::is_character_file(node));
    EXPECT_FALSE(fs::exists(dir / "null.tmp"));
}

TEST_F(OutputFile, AFifoIsWrittenInPlace) {
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for writing waits for a reader, so the reader needs its own thread, started
    // first. It reads until the writer closes, and the join makes received ready to compare.
    std::thread reader([&] { received = Read(fifo); });
    const auto failed = WriteOutputFile(fifo, "through the pipe");
    reader.join();
    EXPECT_EQ(failed, std::nullopt);
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(OutputFile, AProcessDescriptorPathIsWrittenInPlace) {
    // What /dev/stdout is: a link to whatever the descriptor is open on, here a pipe.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    for (const std::string folder : {"/dev/fd/", "/proc/self/fd/"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(WriteOutputFile(folder + std::to_string(ends[1]), "to stdout"), std::nullopt);
        char buffer[32] = {};
        // "to stdout" has 9 characters; the zeroed buffer of 32 leaves a terminator after them.
        EXPECT_EQ(::read(ends[0], buffer, sizeof buffer), 9);
        EXPECT_EQ(std::string(buffer), "to stdout");
    }
    ::close(ends[0]);
    ::close(ends[1]);
}

} // namespace
} // namespace app
