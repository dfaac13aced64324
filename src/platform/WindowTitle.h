#pragma once

class QWidget;

// The window manager draws a window's title in its title bar beside the
// window's icon and its buttons, and shortens a title that does not fit.
namespace WindowTitle {

// The width in pixels that `window` needs for its whole title: the title in
// the bold title font, and a square of the title bar's height for the icon
// and each of the three buttons (minimise, maximise, close).
int NeededWidth(const QWidget *window);

// Widens `window`'s minimum width to NeededWidth, so that its title shows
// whole; a window that is wider anyway keeps its size.
void FitTitle(QWidget *window);

} // namespace WindowTitle
