#include "core/ReadAhead.h"

#include "core/DataFileLines.h"

#include <algorithm>

namespace mdlLoad {

// A file read twice in one reading gives what it gave the first time.
std::optional<QByteArray> FilesRead::read(const QString &path)
{
    const auto noted = std::find_if(m_files.begin(), m_files.end(),
                                    [&path](const auto &file) { return file.first == path; });
    if (noted != m_files.end())
        return noted->second;
    std::optional<QByteArray> bytes = ReadDataFileBytes(path);
    m_files.emplace_back(path, bytes);
    return bytes;
}

bool FilesRead::readTheSame() const
{
    return std::all_of(m_files.begin(), m_files.end(), [](const auto &file) {
        return ReadDataFileBytes(file.first) == file.second;
    });
}

} // namespace mdlLoad
