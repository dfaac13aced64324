#pragma once

class QWidget;

// Least and greatest sizes of windows that the user drags. Several windows can
// be held at the same time, each to its own limits.
namespace mdlStopResize {

// Keeps `window` from being made narrower or lower than the least size, or
// wider or higher than the greatest size, all in logical pixels (rounded to
// whole pixels) of the whole window, frame and title bar included, once the
// window manager has framed it. A limit of 0 leaves that dimension as the
// window itself limits it. Hooking a window again replaces its limits.
void StopResize(QWidget *window, float min_width, float min_height, float max_width,
                float max_height);

// Gives the window back the limits it had before it was first hooked.
void StopResizeOff(QWidget *window);

} // namespace mdlStopResize
