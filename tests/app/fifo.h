#ifndef FIFO_H
#define FIFO_H

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A name that exists but is no regular file, as a device's is, made by the
// test in a folder of its own: a named pipe. The test holds it open for
// reading and writing without blocking, so that a program which opened it
// would not wait for a peer, and every byte written into it can be read
// back.
class Fifo {
public:
    explicit Fifo(const QString& fileName) {
        const QByteArray path = QFile::encodeName(fileName);
        if (::mkfifo(path.constData(), 0600) == 0)
            m_fd = ::open(path.constData(), O_RDWR | O_NONBLOCK);
    }

    ~Fifo() {
        if (m_fd != -1)
            ::close(m_fd);
    }

    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool isValid() const { return m_fd != -1; }

    // The bytes written into the pipe and not read yet.
    QByteArray received() {
        QByteArray bytes;
        char buffer[4096];
        ssize_t n = 0;
        while (m_fd != -1 && (n = ::read(m_fd, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, static_cast<int>(n));
        return bytes;
    }

private:
    int m_fd = -1;
};

#endif  // FIFO_H
