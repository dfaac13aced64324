#include "platform/ImageList.h"

#include <QBuffer>
#include <QFileInfo>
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
    QImageReader reader(file);
    return add(read(reader, m_pictureSize), key);
}

bool ImageList::add(const QImage &picture, const QString &key)
{
    if (picture.isNull())
        return false;
    m_entries.append(Entry{picture, key});
    return true;
}

QVector<QImage> ImageList::load(const QVector<PictureFile> &files, QSize pictureSize)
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
            pictures[i] = decode(files.at(i), pictureSize);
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

// As loading the file by its name does: the reader of the name's suffix is
// asked whether it can read the bytes, and reads them from their start when it
// can; the bytes are read by their content otherwise, as are those of a picture
// named for another format than its content's. The suffix's reader alone would
// make a picture of any bytes.
QImage ImageList::decode(const PictureFile &file, QSize pictureSize)
{
    QBuffer bytes;
    bytes.setData(file.bytes);
    bytes.open(QIODevice::ReadOnly);
    QImageReader bySuffix(&bytes, QFileInfo(file.name).suffix().toLower().toLatin1());
    if (bySuffix.canRead()) {
        bytes.seek(0);
        QImage picture = read(bySuffix, pictureSize);
        if (!picture.isNull())
            return picture;
    }
    bytes.seek(0);
    QImageReader byContent(&bytes);
    return read(byContent, pictureSize);
}

QImage ImageList::read(QImageReader &reader, QSize pictureSize)
{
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
