#pragma once

// The Russian HTML text and the code-page look-up that the opening and
// recoding benchmarks share.

#include "core/DataTables.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace benchtext {

// The number of the code page with this short name in the loaded table; 0 for none.
inline int FindCodePage(const QString &shortName)
{
    const QVector<CodePageEntry> &pages = programTables().CodePages;
    for (int i = 1; i < pages.size(); ++i) {
        if (pages[i].short_name == shortName)
            return i;
    }
    return 0;
}

// `opening` followed by paragraphs of Russian words picked by a fixed
// pseudo-random sequence, cut to `size` characters.
inline QString RussianHtml(qsizetype size, const QString &opening = QString())
{
    const QStringList words = QStringLiteral(
        "Съешь же ещё этих мягких французских булок да выпей чаю Ёлка ЖУРНАЛ "
        "редактор страница кодировка перекодировка документ шрифт цвет таблица "
        "ссылка изображение заголовок абзац список проект файл папка")
                                  .split(QLatin1Char(' '));
    QString text = opening;
    text.reserve(size + 256);
    quint32 seed = 12345;
    while (text.size() < size) {
        text += QStringLiteral("<p class=\"текст\">");
        for (int w = 0; w < 24; ++w) {
            seed = seed * 1103515245u + 12345u;
            text += words[(seed >> 16) % words.size()];
            text += QLatin1Char(w == 23 ? '.' : ' ');
        }
        text += QStringLiteral("</p>\r\n");
    }
    text.truncate(size);
    return text;
}

} // namespace benchtext
