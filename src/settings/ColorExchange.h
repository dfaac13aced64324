#pragma once

#include <QString>

// The exchange variables of the colour chooser frmSelColor
// (settings/frmSelColor.h).
//   SelColorValue: in, the colour to start from ("#" and six hexadecimal
//     digits); out, after "Выбрать", the text of the chooser's colour box, "#"
//     and six upper-case hexadecimal digits.
//   SelColorResult: True after "Выбрать", False after "Отменить" or Esc;
//     closing the chooser by its frame leaves it as the caller set it, so the
//     caller sets it False before showing the chooser.
struct ColorExchange
{
    QString SelColorValue;
    bool SelColorResult = false;
};

// The one exchange. Tests reset it by assigning ColorExchange{}.
ColorExchange &colorExchange();
