// One game per data folder: the lock, the hand-over socket and its listener, each with a private
// data folder and runtime folder, and only local sockets.
#include "engine/platform/single_instance.h"

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/message_inbox.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using Outcome = SingleInstance::Outcome;

// In bytes. The warning text expected further down spells out 2048, so the two have to change
// together.
constexpr std::size_t kLimit = 2048;

class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        // mkdtemp overwrites the X's in place, so the pattern has to be a writable string, and
        // `root` is read from it only afterwards.
        std::string pattern = (fs::temp_directory_path() / "motoway-instance-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        data = root / "data";
        runtime = root / "run";
        fs::create_directories(data);
        fs::create_directory(runtime);
        // Set explicitly because create_directory is subject to the umask, and a runtime folder
        // that others can enter gets no socket.
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    }
    void TearDown() override {
        fs::remove_all(root);
        Log::SetConsoleEnabled(true);
    }
    SingleInstance::Claim Acquire() { return SingleInstance::Acquire(data, runtime); }

    /// A peer that writes `bytes` raw and closes, as a second launch would.
    void SendRaw(const std::string& bytes) {
        // Connects by hand instead of calling HandOverToRunningGame, so that what reaches the
        // listener does not depend on that function.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = InstanceSocketPath(runtime, data).string();
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0)
            << std::strerror(errno);
        std::size_t sent = 0;
        // A stream socket may accept fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns
        // a write to a closed peer into an error return; without it SIGPIPE would end the whole
        // test process.
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break; // the listener hung up on a message too long: what it should do
            sent += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }

    fs::path root;
    fs::path data, runtime;
    testing_support::MessageInbox inbox;
};

TEST_F(SingleInstanceTest, OnlyOneGameHoldsADataFolderAtATime) {
    {
        SingleInstance::Claim first = Acquire();
        ASSERT_EQ(first.outcome, Outcome::First) << first.error;
        ASSERT_TRUE(first.instance);
        EXPECT_TRUE(fs::exists(data / ".running"));

        // This rival claim comes from the same process, so the lock has to conflict within one
        // process too. A record lock taken with fcntl belongs to the process and would not, on its
        // own, refuse it.
        SingleInstance::Claim second = Acquire();
        EXPECT_EQ(second.outcome, Outcome::AlreadyRunning);
        EXPECT_FALSE(second.instance);
        EXPECT_EQ(SingleInstance::Acquire(data, "").outcome, Outcome::AlreadyRunning)
            << "the lock needs no runtime folder";

        const fs::path other = root / "other-data";
        fs::create_directory(other);
        SingleInstance::Claim elsewhere = SingleInstance::Acquire(other, runtime);
        EXPECT_EQ(elsewhere.outcome, Outcome::First) << "another data folder is another game";
        EXPECT_NE(elsewhere.instance->socketPath(), first.instance->socketPath());
    }
    // Runs after the block above has destroyed the first claim, which is what releases the folder.
    SingleInstance::Claim again = Acquire();
    EXPECT_EQ(again.outcome, Outcome::First) << "the lock ends with the game";
    EXPECT_FALSE(fs::exists(data / "userdata")) << "the lock touches no save";
}

TEST_F(SingleInstanceTest, SocketIsNamedForTheDataFolderAndOnlyItsUserMayUseIt) {
    // With nothing masked out, the 0600 checked below must come from the code that makes the
    // socket. The umask belongs to the whole process, so it is put back before any assertion can
    // leave the test early.
    const mode_t previous = ::umask(0); // the most open umask a launcher could leave us
    SingleInstance::Claim claim = Acquire();
    ::umask(previous);
    ASSERT_EQ(claim.outcome, Outcome::First);
    const fs::path socket = claim.instance->socketPath();
    EXPECT_EQ(socket.parent_path(), runtime);
    EXPECT_THAT(socket.filename().string(), testing::MatchesRegex("motoway-[0-9a-f]{16}\\.sock"));
    EXPECT_EQ(socket, InstanceSocketPath(runtime, root / "." / "data"))
        << "the same folder however it is spelled";

    struct stat st {};
    ASSERT_EQ(::stat(socket.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // The mask drops the file type bits, leaving only the permissions to compare.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    claim.instance.reset();
    EXPECT_FALSE(fs::exists(socket)) << "the socket file goes with the game";
}

TEST_F(SingleInstanceTest, SecondLaunchHandsItsMessageToTheListener) {
    SingleInstance::Claim claim = Acquire();
    ASSERT_EQ(claim.outcome, Outcome::First);
    // Declared after the claim and so destroyed before it, while the inbox in the fixture outlives
    // both.
    SingleInstance::Listener listener = claim.instance->Listen(kLimit, inbox.Handler());

    // An empty string means the message was handed over; otherwise the result is the text of what
    // went wrong.
    EXPECT_EQ(HandOverToRunningGame(data, runtime, "motoway://level/4"), "");
    EXPECT_EQ(HandOverToRunningGame(data, runtime, std::string(kLimit, 'x')), "");
    const std::vector<std::string> heard = inbox.WaitFor(2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "motoway://level/4");
    EXPECT_EQ(heard[1].size(), kLimit) << "the limit itself still passes";
}

TEST_F(SingleInstanceTest, MessageLongerThanTheLimitIsDroppedAndTheNextOneStillArrives) {
    SingleInstance::Claim claim = Acquire();
    ASSERT_EQ(claim.outcome, Outcome::First);
    LogCapture log;
    {
        SingleInstance::Listener listener = claim.instance->Listen(kLimit, inbox.Handler());
        // One byte over the limit, the nearest neighbour of the 2048 bytes that still pass in the
        // test above.
        SendRaw(std::string(kLimit + 1, 'y'));
        SendRaw(std::string(64 * 1024, 'z')); // more than one read, and more than the socket holds
        SendRaw("motoway://after");
        EXPECT_THAT(inbox.WaitFor(1), ElementsAre("motoway://after"));
    } // joined: the log is ours to read
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "longer than 2048 bytes"));
}

TEST_F(SingleInstanceTest, ConnectionFromAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "connecting as another user needs root";
    SingleInstance::Claim claim = Acquire();
    ASSERT_EQ(claim.outcome, Outcome::First);
    // Open the way in, as a careless setup might, so that only the peer check stands.
    const auto passable = fs::perms::owner_all | fs::perms::others_exec;
    // Done after Acquire, which wants a private runtime folder. Execute permission on a folder
    // lets others pass through it, and connecting to the socket needs write permission on its
    // file, so both have to be opened.
    fs::permissions(root, passable, fs::perm_options::replace);
    fs::permissions(runtime, passable, fs::perm_options::replace);
    fs::permissions(claim.instance->socketPath(), fs::perms::all, fs::perm_options::replace);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Filled in before the fork, since building the path may allocate memory, which the child must
    // not do.
    std::strncpy(address.sun_path, claim.instance->socketPath().c_str(),
                 sizeof(address.sun_path) - 1);
    static constexpr char kForged[] = "motoway://forged";

    LogCapture log;
    {
        SingleInstance::Listener listener = claim.instance->Listen(kLimit, inbox.Handler());
        const pid_t child = ::fork();
        if (child == 0) { // only async-signal-safe calls from here
            // The group has to go first: once setuid has given up root, setgid would be refused.
            // The exit codes 2 and 3 tell a failed change of user from a failed connect. _exit
            // ends the child without running the exit handlers it inherited from the test program.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
                ::_exit(3);
            // The game may already have hung up on us: that must not kill the child.
            ::send(fd, kForged, sizeof(kForged) - 1, MSG_NOSIGNAL);
            ::_exit(0);
        }
        // Waiting here makes sure that the other user's message was sent before ours, which the
        // check on the inbox relies on.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the other user did not reach the socket";

        // Closed again because HandOverToRunningGame turns down a runtime folder that is not mode
        // 0700.
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        EXPECT_EQ(HandOverToRunningGame(data, runtime, "motoway://ours"), "");
        EXPECT_THAT(inbox.WaitFor(1), ElementsAre("motoway://ours"))
            << "the other user's message never arrives, ours, sent after it, does";
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not from this user"));
}

TEST_F(SingleInstanceTest, StaleSocketOfAKilledGameIsReplaced) {
    const fs::path path = InstanceSocketPath(runtime, data);
    {
        // What a killed game leaves: a bound socket file nobody listens on.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        // bind creates the file and close does not remove it, so the path stays behind with no
        // socket listening on it.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
    }
    ASSERT_TRUE(fs::exists(path));
    EXPECT_THAT(HandOverToRunningGame(data, runtime, "motoway://x"), HasSubstr("nothing listens"));

    // A bind to a path that already exists fails, so Acquire can only succeed in making its socket
    // here by clearing the old file away first.
    SingleInstance::Claim claim = Acquire();
    ASSERT_EQ(claim.outcome, Outcome::First);
    EXPECT_EQ(claim.instance->socketPath(), path);
    SingleInstance::Listener listener = claim.instance->Listen(kLimit, inbox.Handler());
    EXPECT_EQ(HandOverToRunningGame(data, runtime, "motoway://fresh"), "");
    EXPECT_THAT(inbox.WaitFor(1), ElementsAre("motoway://fresh"));
}

TEST_F(SingleInstanceTest, WithoutAUsableRuntimeFolderTheLockStillHoldsButNothingIsHandedOver) {
    const fs::path open = root / "open";
    fs::create_directory(open);
    // This is mode 0750: others are shut out, but the group may still read and enter, and that is
    // enough for the folder to be refused.
    fs::permissions(open, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                    fs::perm_options::replace);
    struct Case {
        fs::path runtime;
        const char* why;
    };
    const Case cases[] = {
        {"", "XDG_RUNTIME_DIR is not set"},
        {open, "mode 0700"},
        {root / "missing", "No such file"},
        {"relative/run", "not an absolute path"},
    };
    // Each pass destroys its claim at the end of the body, otherwise the next pass would find the
    // data folder already taken.
    for (const Case& c : cases) {
        LogCapture log;
        SingleInstance::Claim claim = SingleInstance::Acquire(data, c.runtime);
        ASSERT_EQ(claim.outcome, Outcome::First) << c.why;
        EXPECT_TRUE(claim.instance->socketPath().empty()) << c.why;
        ASSERT_EQ(log.lines().size(), 1u) << "one warning: " << c.why;
        EXPECT_THAT(log.lines()[0].text, HasSubstr(c.why));
        // Asked with the good runtime folder, to show that the lock holds however the first claim
        // fared with its own.
        EXPECT_EQ(SingleInstance::Acquire(data, runtime).outcome, Outcome::AlreadyRunning);
        EXPECT_THAT(HandOverToRunningGame(data, c.runtime, "motoway://x"), HasSubstr(c.why));
        // Listen may be called without a socket too; the listener it returns then has nothing to
        // receive.
        SingleInstance::Listener idle = claim.instance->Listen(kLimit, inbox.Handler());
    }
    EXPECT_TRUE(fs::is_empty(open)) << "no socket is made in a folder others can enter";
}

// No socket file exists at all here, yet the answer is the same as for the stale one above. A
// missing runtime folder, by contrast, is reported as "No such file".
TEST_F(SingleInstanceTest, HandOverWithNoGameRunningSaysSo) {
    EXPECT_THAT(HandOverToRunningGame(data, runtime, "motoway://x"), HasSubstr("nothing listens"));
}

} // namespace
} // namespace engine
