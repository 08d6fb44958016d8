#pragma once
// Runs independent jobs in worker processes and gathers their results in job order.
// Each job runs in a fresh copy of this process (the game's static Instance roles are
// process-wide, so two runs cannot share one process at the same time). Where there are
// no processes to fork, or with one worker, the jobs run here one after another; the
// results are the same either way.
#include <functional>
#include <string>
#include <vector>

namespace quadrant {

// `job(i)` for every i in [0, count), at most `workers` at a time. A job's result is
// any byte string. A worker that fails (crashes or cannot be started) has its job run
// again here, so a result always comes back.
std::vector<std::string> RunInWorkers(int count, int workers,
                                      const std::function<std::string(int)>& job);

// Whether RunInWorkers can use more than one process on this platform.
bool WorkerProcessesAvailable();

}  // namespace quadrant
