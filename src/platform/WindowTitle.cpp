#include "platform/WindowTitle.h"

#include <QFontMetrics>
#include <QWidget>

namespace WindowTitle {

namespace {

// The title bar's items beside the title: the icon and three buttons.
constexpr int kTitleBarItems = 4;
// Padding around the title and between the bar's items, and the frame.
constexpr int kPadding = 8;

} // namespace

int NeededWidth(const QWidget *window)
{
    QFont titleFont = window->font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int barHeight = metrics.height() + kPadding;
    return metrics.horizontalAdvance(window->windowTitle()) + kTitleBarItems * barHeight
           + 2 * kPadding;
}

void FitTitle(QWidget *window)
{
    window->setMinimumWidth(qMax(window->minimumWidth(), NeededWidth(window)));
}

} // namespace WindowTitle
