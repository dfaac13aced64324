#pragma once

#include "platform/ShellIcons.h"

#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImage>
#include <QTest>

// The small picture the desktop draws for a path alone, with nothing kept.
inline QImage drawnAlone(const QString &path)
{
    return QFileIconProvider().icon(QFileInfo(path)).pixmap(16, 16).toImage();
}

// Each path, asked for in this order, shows the picture it gets drawn alone.
inline void verifyIconsAsDrawnAlone(const QStringList &paths)
{
    for (const QString &path : paths)
        QCOMPARE(ShellIcons::forPath(path, ShellIcons::Size::Small).toImage(), drawnAlone(path));
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
