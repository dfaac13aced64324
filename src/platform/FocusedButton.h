#pragma once

class QPushButton;

// A command button as the platform's own: while it has the focus, Enter
// presses it, whatever the window's default button is. Qt's auto-default
// buttons come close, but a dialog without a default button then makes its
// first button the default for the whole window, so that Enter pressed in a
// check box or a page would press it too.
namespace FocusedButton {

// Makes `button` take Enter (and the keypad's Enter) while it has the focus.
void TakesEnter(QPushButton *button);

} // namespace FocusedButton
