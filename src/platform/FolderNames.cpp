#include "platform/FolderNames.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace {

enum class Kind { Folder, File, Other };

bool isDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// What an entry is, a link counting as what it points to.
Kind kindOf(DIR *dir, const dirent &entry)
{
    switch (entry.d_type) {
    case DT_DIR:
        return Kind::Folder;
    case DT_REG:
        return Kind::File;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat info {};
        if (fstatat(dirfd(dir), entry.d_name, &info, 0) != 0)
            return Kind::Other;
        return S_ISDIR(info.st_mode) ? Kind::Folder : S_ISREG(info.st_mode) ? Kind::File : Kind::Other;
    }
    default:
        return Kind::Other;
    }
}

// The entry's name as the program holds it, or none when the name cannot be
// carried as a path: its bytes are not what QFile::encodeName makes of the
// decoded name (a name written in another code page is not UTF-8). Such a
// name decodes to replacement characters that name no file, so the entry is
// left out as entries of no listed kind are. A name that begins with U+FEFF
// keeps it: QFile::decodeName would take it for a byte-order mark and drop it.
std::optional<QString> carriedName(const char *bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString name = decoder.decode(QByteArrayView(bytes));
    if (QFile::encodeName(name) != bytes)
        return std::nullopt;
    return name;
}

// Calls `take` with each entry but "." and ".." and those whose names cannot
// be carried, and with its name, until it returns false.
template <typename Take>
void forEachEntry(const QString &folder, Take take)
{
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr)
        return;
    while (const dirent *entry = readdir(dir)) {
        if (isDotOrDotDot(entry->d_name))
            continue;
        const std::optional<QString> name = carriedName(entry->d_name);
        if (name && !take(dir, *entry, *name))
            break;
    }
    closedir(dir);
}

// QDir's order by name without regard to letter case: the lower-case names
// compared unit by unit.
QStringList sortedByName(QStringList names)
{
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(names.size());
    for (QString &name : names) {
        QString lower = name.toLower();
        keyed.emplace_back(std::move(lower), std::move(name));
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList sorted;
    sorted.reserve(names.size());
    for (auto &entry : keyed)
        sorted.append(std::move(entry.second));
    return sorted;
}

// The names of the entries of one kind, hidden ones too or not.
QStringList namesOf(const QString &folder, Kind kind, bool hidden)
{
    QStringList names;
    forEachEntry(folder, [&](DIR *dir, const dirent &entry, const QString &name) {
        if ((hidden || entry.d_name[0] != '.') && kindOf(dir, entry) == kind)
            names.append(name);
        return true;
    });
    return sortedByName(std::move(names));
}

} // namespace

namespace FolderNames {

QStringList subfolders(const QString &folder)
{
    return namesOf(folder, Kind::Folder, true);
}

QStringList files(const QString &folder)
{
    return namesOf(folder, Kind::File, true);
}

QStringList visibleFiles(const QString &folder)
{
    return namesOf(folder, Kind::File, false);
}

bool hasSubfolder(const QString &folder)
{
    bool found = false;
    forEachEntry(folder, [&](DIR *dir, const dirent &entry, const QString &) {
        found = kindOf(dir, entry) == Kind::Folder;
        return !found;
    });
    return found;
}

} // namespace FolderNames
