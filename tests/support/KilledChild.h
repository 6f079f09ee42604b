#pragma once
// A run killed at a chosen moment: the body runs in a child process that
// one of its hooks ends with SIGKILL (kill -9), as a user or the system
// would, so that what it leaves on disk can be looked at and swept.
#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace KilledChild {

// Runs body in a forked child and waits for it. True when the child was
// killed by SIGKILL; a body that returns ends the child normally (false).
// The child shares the parent's memory as it was at the fork: singletons
// holding locks (the dust journals) must be released before.
inline bool killedIn(const std::function<void()> &body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace KilledChild
