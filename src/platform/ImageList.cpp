#include "platform/ImageList.h"

#include <QImageReader>
#include <QThread>

#include <algorithm>
#include <future>
#include <vector>

ImageList::ImageList(QSize pictureSize)
    : m_pictureSize(pictureSize)
{
}

bool ImageList::add(const QString &file, const QString &key)
{
    return add(read(file, m_pictureSize), key);
}

bool ImageList::add(const QImage &picture, const QString &key)
{
    if (picture.isNull())
        return false;
    m_entries.append(Entry{picture, key});
    return true;
}

QVector<QImage> ImageList::load(const QStringList &files, QSize pictureSize)
{
    // Decoding is worth a thread only for a few pictures at least.
    constexpr qsizetype kPicturesPerThread = 16;
    constexpr qsizetype kMostThreads = 4;
    const qsizetype threads = std::clamp<qsizetype>(
        std::min<qsizetype>(files.size() / kPicturesPerThread, QThread::idealThreadCount()), 1,
        kMostThreads);
    QVector<QImage> pictures(files.size());
    const auto readRange = [&files, &pictures, pictureSize](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i)
            pictures[i] = read(files.at(i), pictureSize);
    };
    const qsizetype share = (files.size() + threads - 1) / threads;
    std::vector<std::future<void>> helpers;
    for (qsizetype begin = share; begin < files.size(); begin += share)
        helpers.push_back(std::async(std::launch::async, readRange, begin,
                                     std::min(begin + share, files.size())));
    readRange(0, std::min(share, files.size()));
    for (std::future<void> &helper : helpers)
        helper.get();
    return pictures;
}

QImage ImageList::read(const QString &file, QSize pictureSize)
{
    QImageReader reader(file);
    if (pictureSize.isValid())
        reader.setScaledSize(pictureSize);
    return reader.read();
}

QImage ImageList::picture(int index) const
{
    if (index < 1 || index > count())
        return QImage();
    return m_entries.at(index - 1).image;
}

QImage ImageList::picture(const QString &key) const
{
    if (key.isEmpty())
        return QImage();
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
        if (it->key == key)
            return it->image;
    }
    return QImage();
}
