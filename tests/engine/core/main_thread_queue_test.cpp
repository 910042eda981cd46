// Work handed from worker threads to the main thread, run at the start of the next frame.
#include "engine/core/main_thread_queue.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing_support::Journal;
using testing_support::Recorder;

// Checks that closures posted to the main-thread queue wait there until a frame begins, then run
// on the thread that steps it. The fixture tests reach the queue through the engine and let Step()
// drain it, while the last test drives a bare MainThreadQueue by calling Drain() itself. Results
// mostly land in plain locals because only the draining thread touches them; counters that another
// thread may touch are atomic.
class MainThread : public testing_support::HeadlessFixture {};

TEST_F(MainThread, AWorkersResultsRunInOrderOnTheMainThreadAtTheNextStepOnly) {
    constexpr int kResults = 200;
    const std::thread::id mainId = std::this_thread::get_id();
    std::vector<int> received;
    std::atomic<int> offMain{0};

    std::thread worker([&] {
        for (int i = 0; i < kResults; ++i)
            engine().mainThread().Post([&, i] {
                if (std::this_thread::get_id() != mainId) ++offMain;
                received.push_back(i);
            });
    });
    // Joining first puts all 200 posts before the checks, so pending() is exact and received can
    // be read without a race.
    worker.join();
    EXPECT_TRUE(received.empty()); // posting runs nothing
    EXPECT_EQ(engine().mainThread().pending(), static_cast<std::size_t>(kResults));

    Step();
    ASSERT_EQ(received.size(), static_cast<std::size_t>(kResults));
    for (int i = 0; i < kResults; ++i)
        ASSERT_EQ(received[i], i);
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(engine().mainThread().pending(), 0u);
}

TEST_F(MainThread, ManyWorkersPostingWhileFramesRunLoseNothing) {
    constexpr int kWorkers = 4, kEach = 500;
    // Starting at -1 makes 0 the first index expected from each worker. These locals need no lock,
    // since only posted tasks write them and those run inside Step() on this thread.
    std::vector<int> lastSeen(kWorkers, -1);
    int total = 0;
    bool inOrder = true;
    std::atomic<int> done{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i)
                engine().mainThread().Post([&, w, i] {
                    inOrder = inOrder && i == lastSeen[w] + 1;
                    lastSeen[w] = i;
                    ++total;
                });
            ++done;
        });
    while (done.load() < kWorkers)
        Step();
    for (std::thread& t : workers)
        t.join();
    // A worker's last posts can land after the loop's final drain has begun, just before it raises
    // done. With all workers joined, one more step runs whatever is left.
    Step();
    EXPECT_EQ(total, kWorkers * kEach);
    EXPECT_TRUE(inOrder); // each worker's results arrive in the order it posted them
}

TEST_F(MainThread, DrainRunsBeforeTheFixedStepsAndWorkPostedByATaskWaitsAFrame) {
    auto journal = std::make_shared<Journal>();
    Recorder& r = engine().CreateGameObject("A").AddComponent<Recorder>(journal, "A");
    Step(1, 0.02);
    // Drops what creation and the first frame wrote, so the next comparison sees one ordinary
    // frame only.
    journal->clear();

    engine().mainThread().Post([&] {
        r.Mark("task");
        engine().mainThread().Post([&] { r.Mark("follow-up"); });
    });
    Step(1, 0.02);
    EXPECT_THAT(*journal,
                ElementsAre("A.task", "A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnGUI"));
    journal->clear();
    Step(1, 0.02);
    EXPECT_THAT(*journal,
                ElementsAre("A.follow-up", "A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnGUI"));
}

TEST(MainThreadQueue, TasksMayOwnMoveOnlyResults) {
    MainThreadQueue queue;
    int seen = 0;
    // Capturing a unique_ptr makes the closure move-only. std::function could not hold it, because
    // it needs a copyable target.
    auto body = std::make_unique<int>(42);
    queue.Post([&seen, body = std::move(body)] { seen = *body; });
    queue.Post(MainThreadTask{}); // an empty task is dropped, not run
    EXPECT_EQ(queue.pending(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(queue.Drain(), 0u);
}

} // namespace
} // namespace engine
