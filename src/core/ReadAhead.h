#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Reading data files on a worker thread ahead of the loader that needs them,
// without the loader ever working from a file as it was rather than as it is.
namespace mdlLoad {

// The files a reading used, each with the bytes it found there.
class FilesRead
{
public:
    // The bytes of the file at `path`; std::nullopt when it cannot be read
    // (FileCanOpen). The file is noted with what it gave.
    std::optional<QByteArray> read(const QString &path);
    // Whether every noted file reads the same now: the same bytes, or still
    // nothing.
    bool readTheSame() const;

private:
    std::vector<std::pair<QString, std::optional<QByteArray>>> m_files;
};

// What a reading of data files made of them, with the files it read. A worker
// makes it with run(); the loader that comes later asks take() for its
// result, which is the worker's only when the loader asks for the same
// reading (the same key: the paths and whatever else decides the result) and
// every file still reads the same. Otherwise the loader reads the files
// itself, so the result is always that of the files as they are then.
template <typename Result>
class ReadAhead
{
public:
    using Reading = std::function<Result(FilesRead &)>;
    // A reading of the one data file at a path, the path being its key.
    using FileReading = Result (*)(FilesRead &, const QString &path);

    ReadAhead() = default;

    static ReadAhead run(QString key, const Reading &reading)
    {
        ReadAhead ahead;
        ahead.m_key = std::move(key);
        ahead.m_result = std::make_shared<const Result>(reading(ahead.m_files));
        return ahead;
    }

    static ReadAhead run(const QString &path, FileReading reading)
    {
        return run(path, [&path, reading](FilesRead &files) { return reading(files, path); });
    }

    Result take(const QString &key, const Reading &reading) const
    {
        if (m_result && m_key == key && m_files.readTheSame())
            return *m_result;
        FilesRead files;
        return reading(files);
    }

    Result take(const QString &path, FileReading reading) const
    {
        return take(path, [&path, reading](FilesRead &files) { return reading(files, path); });
    }

private:
    QString m_key;
    FilesRead m_files;
    std::shared_ptr<const Result> m_result;
};

} // namespace mdlLoad
