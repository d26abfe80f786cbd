#pragma once

#include <QtGlobal>

// Work run in a child process of the test, for what the test process itself
// must not go through: a kill, or a limit on its memory. Unix only.
#ifdef Q_OS_UNIX

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

// How the child ended: its exit status, or the signal that ended it.
struct ChildEnd
{
    bool signalled = false;
    int status = -1;
};

// Runs `work` in a forked child, whose exit status is what `work` returns,
// and waits for it to end.
inline ChildEnd runInChild(const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return {};
    if (WIFSIGNALED(status))
        return {true, WTERMSIG(status)};
    return {false, WEXITSTATUS(status)};
}

// The address space the calling process takes now, in bytes; 0 where the
// system does not tell.
inline qint64 addressSpaceInUse()
{
#ifdef Q_OS_LINUX
    FILE* statm = std::fopen("/proc/self/statm", "r");
    long pages = 0;
    if (statm) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return qint64(pages) * ::sysconf(_SC_PAGESIZE);
#else
    return 0;
#endif
}

// Limits the address space of the calling process, as a machine with that
// much memory would.
inline void limitAddressSpace(qint64 bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_AS, &limit);
}

#endif
