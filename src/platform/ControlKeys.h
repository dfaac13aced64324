#pragma once

#include <functional>

class QWidget;

// Keys that a control acts on itself come to the control even where a
// window-wide shortcut (a menu item's key) has the same key: Delete in a tree
// of the side panel deletes the tree's element, not the text of the active
// document. Qt asks the focused widget first (its ShortcutOverride event);
// the control answers for the keys it claims here.
namespace ControlKeys {

// Whether a control acts on a key, given as virtual-key code and shift bits
// (VirtualKeys).
using Keys = std::function<bool(int keyCode, int shift)>;

// From now on `control`, while it has the focus, takes the keys `keys`
// answers true for before any shortcut of its window.
void claim(QWidget *control, Keys keys);

} // namespace ControlKeys
