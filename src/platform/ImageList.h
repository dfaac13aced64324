#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

class QImageReader;

// An ordered list of pictures for toolbars, tab strips and trees. Pictures are
// numbered from 1 in the order they were added; index 0 means no picture. Each
// may carry a key by which it can also be found.
class ImageList
{
public:
    // With a valid size every picture is scaled (an SVG drawn) to that size;
    // otherwise pictures keep their own size.
    explicit ImageList(QSize pictureSize = QSize());

    int count() const { return static_cast<int>(m_entries.size()); }

    // Loads the picture file and adds it at the end under `key` (which may be
    // empty). Answers false, leaving the list as it was, when the file cannot be
    // loaded as a picture.
    bool add(const QString &file, const QString &key = QString());
    // Adds a picture that load() gave; false, leaving the list as it was, for a
    // null one.
    bool add(const QImage &picture, const QString &key = QString());

    QSize pictureSize() const { return m_pictureSize; }

    // A picture file as it was read: its name, whose suffix names the format
    // the bytes are first tried as when its reader can read them, and its
    // bytes, which are read by their content otherwise (as when the file is
    // loaded by its name).
    struct PictureFile
    {
        QString name;
        QByteArray bytes;
    };

    // Decodes the pictures, each as add() of the file to a list of
    // `pictureSize` would, spread over several threads. Answers them in the
    // order of `files`, a null image for bytes that are no picture.
    static QVector<QImage> load(const QVector<PictureFile> &files, QSize pictureSize);

    // The picture at `index` (1 to count()), or a null image.
    QImage picture(int index) const;
    // The picture added last under `key`, or a null image (also for an empty key).
    QImage picture(const QString &key) const;

private:
    static QImage decode(const PictureFile &file, QSize pictureSize);
    static QImage read(QImageReader &reader, QSize pictureSize);

    struct Entry
    {
        QImage image;
        QString key;
    };

    QSize m_pictureSize;
    QVector<Entry> m_entries;
};
