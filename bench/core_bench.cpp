// Frame cost of the engine core: many live components with an empty Update, and many
// coroutines waiting on a timer that will not elapse. Counters report the cost per component
// and per coroutine of one whole 60 Hz frame (about 0.83 fixed steps included).
#include <benchmark/benchmark.h>

#include "bench/every_hook.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

using engine::Component;
using engine::Coroutine;
using engine::Engine;

constexpr double kFrame = 1.0 / 60.0;

class EmptyUpdate final : public Component {
public:
    void Update() override {}
};

using bench::EveryHook;

/// Hosts coroutines; overrides no per-frame hook.
class Host final : public Component {};

static_assert(engine::detail::FrameHooksOf<EmptyUpdate>() == engine::detail::kUpdateHook,
              "the measured component should sit in the Update pass only");

Coroutine WaitFarAhead() {
    co_await engine::WaitForSeconds{1e9f};
}

template <class T> void BM_ComponentUpdate(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto count = static_cast<int>(state.range(0));
    Engine e;
    for (int i = 0; i < count; ++i)
        e.CreateGameObject("Thing").AddComponent<T>();
    e.Step(kFrame); // Start runs once, outside the measurement
    for (auto _ : state)
        e.Step(kFrame);
    state.counters["per_component"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComponentUpdate<EmptyUpdate>)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComponentUpdate<EveryHook>)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WaitingCoroutines(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto count = static_cast<int>(state.range(0));
    Engine e;
    Host& host = e.CreateGameObject("Host").AddComponent<Host>();
    e.Step(kFrame);
    for (int i = 0; i < count; ++i)
        host.StartCoroutine(WaitFarAhead());
    if (e.coroutines().activeCount() != static_cast<std::size_t>(count)) {
        state.SkipWithError("the coroutines did not all start waiting");
        return;
    }
    for (auto _ : state)
        e.Step(kFrame);
    state.counters["per_coroutine"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WaitingCoroutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// The frame with nothing in it, to read the two figures above against.
void BM_EmptyFrame(benchmark::State& state) {
    Engine e;
    for (auto _ : state)
        e.Step(kFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
