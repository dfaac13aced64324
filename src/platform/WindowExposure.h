#pragma once

class QWidget;

// Bringing a window onto the screen before a long piece of work. The toolkit
// drops every paint of a window until the window system has exposed it, and a
// window manager exposes a new window only some time after it is shown; a
// window shown just before work that handles no events would stay blank (black
// on most desktops) until that work ends.
namespace WindowExposure {

// Draws the shown top-level window of `widget` on the screen as it stands:
// handles events, user input excluded, until the window is exposed, without
// drawing it before, then draws it; draws it at once when it is exposed
// already. Returns at once for a hidden window, and gives up after a while
// for one that the window system never exposes (shown on another desktop,
// for instance). Answers whether the window is exposed.
bool DrawWhenExposed(QWidget *widget);

} // namespace WindowExposure
