#include "platform/ImageList.h"

#include <QImageReader>

ImageList::ImageList(QSize pictureSize)
    : m_pictureSize(pictureSize)
{
}

bool ImageList::add(const QString &file, const QString &key)
{
    QImageReader reader(file);
    if (m_pictureSize.isValid())
        reader.setScaledSize(m_pictureSize);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    m_entries.append(Entry{image, key});
    return true;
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
