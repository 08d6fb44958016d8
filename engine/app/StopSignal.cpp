#include "engine/app/StopSignal.h"

#include <csignal>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <signal.h>
#define QUADRANT_POSIX_SIGNALS 1
#endif

namespace engine {
namespace {

volatile std::sig_atomic_t stopSignalled = 0;

#ifdef QUADRANT_POSIX_SIGNALS
extern "C" void OnStopSignal(int) {
    stopSignalled = 1;
}
#endif

}  // namespace

void InstallStopSignals() {
    stopSignalled = 0;
#ifdef QUADRANT_POSIX_SIGNALS
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // One stop request is honoured; the handler resets, so a second Ctrl-C during a
    // slow shutdown ends the program at once.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
#endif
}

bool StopSignalled() {
    return stopSignalled != 0;
}

}  // namespace engine
