#include "RawNames.h"

#include <QFile>

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray rawPath(const QString &folder, const QByteArray &name)
{
    return QFile::encodeName(folder) + '/' + name;
}

} // namespace

RawNames::~RawNames()
{
    for (auto made = m_made.rbegin(); made != m_made.rend(); ++made) {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(made->toStdString()), ignored);
    }
}

bool RawNames::makeFile(const QString &folder, const QByteArray &name)
{
    const QByteArray path = rawPath(folder, name);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    m_made.push_back(path);
    const bool written = ::write(fd, "x", 1) == 1;
    return ::close(fd) == 0 && written;
}

bool RawNames::makeFolder(const QString &folder, const QByteArray &name)
{
    const QByteArray path = rawPath(folder, name);
    if (::mkdir(path.constData(), 0755) != 0)
        return false;
    m_made.push_back(path);
    return true;
}
