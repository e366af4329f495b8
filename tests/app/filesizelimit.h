#ifndef FILESIZELIMIT_H
#define FILESIZELIMIT_H

#include <csignal>
#include <sys/resource.h>

// A disk that fills up, for as long as the object lives: no file of this
// process grows past `bytes`. A write past the limit fails with EFBIG, as
// one onto a full disk fails with ENOSPC, instead of raising SIGXFSZ, which
// is ignored meanwhile. Only the soft limit is lowered, so no privilege is
// needed, and the old limit comes back at the end.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_active = getrlimit(RLIMIT_FSIZE, &m_saved) == 0 && bytes <= m_saved.rlim_max;
        if (!m_active)
            return;
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }

    ~FileSizeLimit() {
        if (m_savedHandler == SIG_ERR)
            return;
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isActive() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = SIG_ERR;
    bool m_active = false;
};

#endif  // FILESIZELIMIT_H
