#pragma once

#include <QRect>

class QWidget;

// What a real display shows of a window, compared with what the window draws
// itself. For tests under a window manager (tests named *_desktop).

// The share (0 to 1) of the pixels of `area` (in the coordinates of the
// top-level window `window`; the whole window when empty) that the display
// shows as the window draws them. Near 1 for a window that is on the screen
// and drawn; low for one whose paints the toolkit dropped. Handles no events.
double ShareShownAsDrawn(QWidget *window, QRect area = QRect());
