#pragma once
// Ctrl-C and a polite kill (SIGINT, SIGTERM) ask the loop to stop at the end of the
// current frame, so the game shuts down normally and saves. The handler only sets a
// flag; a second signal while shutting down ends the program the usual way.
namespace engine {

// Installs the handlers (a no-op where the platform has no such signals).
void InstallStopSignals();
// Whether a stop signal arrived since the handlers were installed.
bool StopSignalled();

}  // namespace engine
