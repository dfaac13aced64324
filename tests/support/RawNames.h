#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The name of a Windows-1251 file, "b_Привет.txt", and of a folder, "d_Папка",
// as archives made on Windows hold them: bytes that are not UTF-8.
inline const QByteArray kCp1251FileName("b_\xcf\xf0\xe8\xe2\xe5\xf2.txt");
inline const QByteArray kCp1251FolderName("d_\xcf\xe0\xef\xea\xe0");

// Entries that a test makes with names given as raw bytes. QFile and QDir
// cannot make them, as they encode a name as UTF-8, nor can QTemporaryDir
// remove them: each is removed, with what it holds, when this object goes.
class RawNames
{
public:
    RawNames() = default;
    RawNames(const RawNames &) = delete;
    RawNames &operator=(const RawNames &) = delete;
    ~RawNames();

    // The file (holding "x") or the folder `name` in `folder`; false when the
    // system refused.
    bool makeFile(const QString &folder, const QByteArray &name);
    bool makeFolder(const QString &folder, const QByteArray &name);

private:
    std::vector<QByteArray> m_made;
};
