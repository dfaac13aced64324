#include "platform/SpecialFolders.h"

#include <QStandardPaths>

#include <optional>

namespace {

std::optional<QStandardPaths::StandardLocation> locationOf(int kind)
{
    switch (kind) {
    case 0: return QStandardPaths::DesktopLocation;
    case 5: return QStandardPaths::DocumentsLocation;
    case 13: return QStandardPaths::MusicLocation;
    case 14: return QStandardPaths::MoviesLocation;
    case 26: return QStandardPaths::GenericDataLocation;
    case 32: return QStandardPaths::GenericCacheLocation;
    case 39: return QStandardPaths::PicturesLocation;
    case 40: return QStandardPaths::HomeLocation;
    default: return std::nullopt;
    }
}

} // namespace

QString SpecialFolders::path(int kind)
{
    const auto location = locationOf(kind);
    if (!location)
        return QString();
    const QString folder = QStandardPaths::writableLocation(*location);
    if (folder.isEmpty())
        return folder;
    return folder.endsWith('/') ? folder : folder + '/';
}
