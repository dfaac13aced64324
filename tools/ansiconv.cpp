// Converts a UTF-8 text file into the program's ANSI code page.
// Usage: ansiconv SOURCE TARGET. Fails, writing nothing, on a character
// the code page lacks, naming its line.
#include "platform/AnsiCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ansiconv SOURCE TARGET\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "ansiconv: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(source.readAll());
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        for (QChar ch : lines[i]) {
            if (!AnsiCodec::canEncode(ch)) {
                std::fprintf(stderr, "%s:%d: character U+%04X is not in Windows-1251\n",
                             argv[1], i + 1, ch.unicode());
                return 1;
            }
        }
    }
    const QString targetPath = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(QFileInfo(targetPath).absolutePath());
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly) || target.write(AnsiCodec::encode(text)) < 0
        || !target.commit()) {
        std::fprintf(stderr, "ansiconv: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
