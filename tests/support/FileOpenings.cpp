#include "FileOpenings.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

FileOpenings::FileOpenings(const QString &folder)
{
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0)
        // Closings are watched too, though not reported: the kernel merges an
        // event into the one before it when the two are alike and unread, so
        // a file opened twice in a row shows two openings only with its
        // closing between them.
        m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                    IN_OPEN | IN_CLOSE);
}

FileOpenings::~FileOpenings()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QStringList FileOpenings::takeNames()
{
    QStringList names;
    if (m_fd < 0)
        return names;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0)
            return names;
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if (event->len > 0 && (event->mask & IN_OPEN) && !(event->mask & IN_ISDIR))
                names << QFile::decodeName(event->name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}
