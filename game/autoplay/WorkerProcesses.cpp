#include "game/autoplay/WorkerProcesses.h"

#include <algorithm>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#define QUADRANT_FORK_WORKERS 1
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <map>
#endif

namespace quadrant {
namespace {

std::vector<std::string> RunHere(int count, const std::function<std::string(int)>& job) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        out.push_back(job(i));
    return out;
}

#ifdef QUADRANT_FORK_WORKERS

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads what is there; false at the end of the stream (or on an error).
bool ReadSome(int fd, std::string& data) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
}

struct Worker {
    int job = 0;
    int fd = -1;
    std::string data;  // what it has sent so far
};

// Starts a worker for `job`; false when no process could be made.
bool Start(int job, const std::function<std::string(int)>& run, std::map<pid_t, Worker>& live) {
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        const bool ok = WriteAll(fds[1], run(job));
        close(fds[1]);
        _exit(ok ? 0 : 1);  // no exit handlers, no flush of the parent's buffers
    }
    close(fds[1]);
    live[pid] = Worker{job, fds[0], {}};
    return true;
}

#endif

}  // namespace

bool WorkerProcessesAvailable() {
#ifdef QUADRANT_FORK_WORKERS
    return true;
#else
    return false;
#endif
}

std::vector<std::string> RunInWorkers(int count, int workers,
                                      const std::function<std::string(int)>& job) {
#ifdef QUADRANT_FORK_WORKERS
    if (workers <= 1 || count <= 1)
        return RunHere(count, job);
    std::vector<std::string> out(static_cast<std::size_t>(count));
    std::vector<int> failed;
    std::map<pid_t, Worker> live;
    int next = 0;
    while (next < count || !live.empty()) {
        while (next < count && static_cast<int>(live.size()) < workers) {
            if (!Start(next, job, live))
                break;
            ++next;
        }
        if (live.empty()) {  // no process could be made: the rest runs here
            for (; next < count; ++next)
                failed.push_back(next);
            break;
        }
        // Reads from every worker as it writes, so none blocks on a full pipe; a closed
        // pipe means that worker is done.
        std::vector<pollfd> fds;
        for (const auto& [pid, w] : live)
            fds.push_back(pollfd{w.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        for (const pollfd& p : fds) {
            if (p.revents == 0)
                continue;
            auto it = std::find_if(live.begin(), live.end(),
                                   [&p](const auto& entry) { return entry.second.fd == p.fd; });
            Worker& w = it->second;
            if (ReadSome(w.fd, w.data))
                continue;
            close(w.fd);
            int status = 0;
            while (waitpid(it->first, &status, 0) < 0 && errno == EINTR) {
            }
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                out[static_cast<std::size_t>(w.job)] = std::move(w.data);
            } else {
                failed.push_back(w.job);
            }
            live.erase(it);
        }
    }
    for (auto& [pid, w] : live) {  // only after a failed poll
        close(w.fd);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        failed.push_back(w.job);
    }
    for (int i : failed)
        out[static_cast<std::size_t>(i)] = job(i);
    return out;
#else
    (void)workers;
    return RunHere(count, job);
#endif
}

}  // namespace quadrant
