#pragma once

#include <QtGlobal>

// A full disk, as a resource limit: Unix only. Tests that use it are left out
// elsewhere (#ifdef Q_OS_UNIX, or QSKIP).
#ifdef Q_OS_UNIX

#include <csignal>
#include <sys/resource.h>

// While it lives, writes that would make a file larger than the limit fail
// part way, as on a full disk (the process ignores the signal such writes raise).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limited);
    }

    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }

    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = nullptr;
};

#endif
