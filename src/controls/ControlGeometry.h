#pragma once

// Control geometry in twips (15 per logical pixel, platform/Twips.h)
// on Qt widgets: Left, Top, Width, Height of a control in its container, the
// Scale (inner) size, and Move. Set values are rounded to whole pixels.
//
// A widget whose container lays it out (a dock's or toolbar's content, a
// widget in a QLayout) cannot be moved; its Width and Height setters fix its
// size (setFixedWidth / setFixedHeight) so that the layout follows. Every other
// control is placed by hand, as the resize handlers do.

#include <QMargins>

class QWidget;

namespace Ctl {

int Left(const QWidget *w);
int Top(const QWidget *w);
int Width(const QWidget *w);
int Height(const QWidget *w);
// Inner size: for a plain widget its whole size.
int ScaleWidth(const QWidget *w);
int ScaleHeight(const QWidget *w);

void SetLeft(QWidget *w, double twips);
void SetTop(QWidget *w, double twips);
void SetWidth(QWidget *w, double twips);
void SetHeight(QWidget *w, double twips);
// Move(Left, Top, Width, Height); a negative width or height leaves it as it is.
void Move(QWidget *w, double left, double top, double width = -1, double height = -1);

// What the window manager's frame and title bar add around a window's inner
// area, in pixels; none while the window has no frame yet.
QMargins FrameMargins(const QWidget *window);

// The outer place of a window, frame and title bar included, as the
// window's settings keep it: Left, Top, Width and Height.
struct OuterPlace
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
OuterPlace Outer(const QWidget *window);
// The outer place into the four settings that keep it.
void StoreOuter(const QWidget *window, int &left, int &top, int &width, int &height);
// Places a window by its outer place. The window manager reports a window's
// frame only once it has framed the shown window, often later: until then the
// inner area gets the outer place, and the place is set again, once, as soon
// as the frame is known (unless the window was hidden, maximised or minimised
// before that). When the events that tell of the frame are handled only late,
// past the while the frame is looked for, a window framed by then is still
// placed.
void MoveOuter(QWidget *window, int left, int top, int width, int height);
// Completes a placing of MoveOuter that still waits for the frame of the
// shown window: handles events, user input excluded, until the window is
// placed, for half a second at most. For a start that then handles no events
// for a while. Answers whether no placing waits any more.
bool CompleteOuterPlace(QWidget *window);

// Twips to whole pixels (rounded) and back.
int ToPixels(double twips);
int FromPixels(int pixels);

} // namespace Ctl
