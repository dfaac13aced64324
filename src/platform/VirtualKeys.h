#pragma once

#include <Qt>

class QKeyEvent;

// Key events as virtual-key codes and shift bits, the terms in which the key
// handlers are written. A character key gives the code of its physical place,
// whatever the keyboard layout: a Cyrillic letter of the standard Russian
// layout gives the Latin letter on the same key, so Ctrl+B works while typing
// Russian.
class VirtualKeys
{
public:
    // Shift bits: 1 Shift, 2 Ctrl, 4 Alt (3 = Ctrl+Shift).
    static constexpr int ShiftBit = 1;
    static constexpr int CtrlBit = 2;
    static constexpr int AltBit = 4;

    // Virtual-key codes of the keys the program compares.
    static constexpr int Back = 8;
    static constexpr int Tab = 9;
    static constexpr int Return = 13;
    static constexpr int Shift = 16;
    static constexpr int Control = 17;
    static constexpr int Menu = 18; // Alt
    static constexpr int Escape = 27;
    static constexpr int Space = 32;
    static constexpr int PageUp = 33;
    static constexpr int PageDown = 34;
    static constexpr int End = 35;
    static constexpr int Home = 36;
    static constexpr int Left = 37;
    static constexpr int Up = 38;
    static constexpr int Right = 39;
    static constexpr int Down = 40;
    static constexpr int Insert = 45;
    static constexpr int Delete = 46;
    static constexpr int Numpad0 = 96;
    static constexpr int OemComma = 188;  // , <
    static constexpr int OemPeriod = 190; // . >
    static constexpr int OemSlash = 191;  // / ?

    // The code of a digit key of the main row (0 to 9): 48 to 57.
    static constexpr int digit(int d) { return 48 + d; }
    // The code of a letter key, given as its Latin letter: 'A' to 'Z' give 65 to 90.
    static constexpr int letter(char latin) { return latin >= 'a' ? latin - 'a' + 'A' : latin; }
    // The code of a function key F1 to F24: 112 to 135.
    static constexpr int function(int n) { return 111 + n; }

    // The virtual-key code of the key of a key event; 0 for a key without one.
    static int keyCode(const QKeyEvent &event);
    // The shift bits of a set of modifiers (of a key or mouse event).
    static int shiftState(Qt::KeyboardModifiers modifiers);
};
