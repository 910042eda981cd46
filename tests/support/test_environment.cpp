// Every test process hears no sound card and sees no display of its own, whichever order the
// tests run in: OpenAL Soft reads its driver list once, at its first call, so the choice has to
// be made before any test starts. Nor does a game run by a test report to the outside world:
// tests that check reports aim them at a server of their own. ctest sets the same; this covers
// running the binary by hand.
#include <cstdlib>

namespace {

struct QuietDevices {
    QuietDevices() {
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("MOTOWAY_NO_TELEMETRY", "1", 1);
    }
};

const QuietDevices kQuietDevices;

} // namespace
