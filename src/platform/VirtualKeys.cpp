#include "platform/VirtualKeys.h"

#include <QKeyEvent>

#include <array>
#include <string_view>
#include <utility>

namespace {

// Keys whose code does not depend on the keyboard layout.
int layoutFreeKey(int key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VirtualKeys::function(key - Qt::Key_F1 + 1);
    switch (key) {
    case Qt::Key_Backspace: return VirtualKeys::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VirtualKeys::Tab;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VirtualKeys::Return;
    case Qt::Key_Shift: return VirtualKeys::Shift;
    case Qt::Key_Control: return VirtualKeys::Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VirtualKeys::Menu;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return VirtualKeys::Escape;
    case Qt::Key_Space: return VirtualKeys::Space;
    case Qt::Key_PageUp: return VirtualKeys::PageUp;
    case Qt::Key_PageDown: return VirtualKeys::PageDown;
    case Qt::Key_End: return VirtualKeys::End;
    case Qt::Key_Home: return VirtualKeys::Home;
    case Qt::Key_Left: return VirtualKeys::Left;
    case Qt::Key_Up: return VirtualKeys::Up;
    case Qt::Key_Right: return VirtualKeys::Right;
    case Qt::Key_Down: return VirtualKeys::Down;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return VirtualKeys::Insert;
    case Qt::Key_Delete: return VirtualKeys::Delete;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return 0;
    }
}

// Digits and operators of the numeric keypad.
int keypadKey(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return VirtualKeys::Numpad0 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

// Character keys by their xkb keycode (the Linux input code plus 8), which
// names the physical key whatever the layout.
constexpr auto kXkbCharacterKeys = [] {
    std::array<unsigned char, 95> t{};
    const auto row = [&t](int firstInputCode, std::string_view codes) {
        for (std::size_t i = 0; i < codes.size(); ++i)
            t[firstInputCode + 8 + i] = static_cast<unsigned char>(codes[i]);
    };
    row(2, "1234567890");
    t[12 + 8] = 189; // - _
    t[13 + 8] = 187; // = +
    row(16, "QWERTYUIOP");
    t[26 + 8] = 219; // [ {
    t[27 + 8] = 221; // ] }
    row(30, "ASDFGHJKL");
    t[39 + 8] = 186; // ; :
    t[40 + 8] = 222; // ' "
    t[41 + 8] = 192; // ` ~
    t[43 + 8] = 220; // backslash |
    row(44, "ZXCVBNM");
    t[51 + 8] = VirtualKeys::OemComma;
    t[52 + 8] = VirtualKeys::OemPeriod;
    t[53 + 8] = VirtualKeys::OemSlash;
    t[86 + 8] = 226; // the extra key of ISO keyboards
    return t;
}();

int xkbCharacterKey(quint32 keycode)
{
    return keycode < kXkbCharacterKeys.size() ? kXkbCharacterKeys[keycode] : 0;
}

// Characters of the keys a layout may move, with the code of the key that
// types them: the Russian letters at their places, and the punctuation of the
// US layout, plain and shifted.
constexpr std::pair<char16_t, int> kCharacterKeys[] = {
    {u'Й', 'Q'}, {u'Ц', 'W'}, {u'У', 'E'}, {u'К', 'R'}, {u'Е', 'T'},
    {u'Н', 'Y'}, {u'Г', 'U'}, {u'Ш', 'I'}, {u'Щ', 'O'}, {u'З', 'P'},
    {u'Х', 219}, {u'Ъ', 221},
    {u'Ф', 'A'}, {u'Ы', 'S'}, {u'В', 'D'}, {u'А', 'F'}, {u'П', 'G'},
    {u'Р', 'H'}, {u'О', 'J'}, {u'Л', 'K'}, {u'Д', 'L'}, {u'Ж', 186},
    {u'Э', 222},
    {u'Я', 'Z'}, {u'Ч', 'X'}, {u'С', 'C'}, {u'М', 'V'}, {u'И', 'B'},
    {u'Т', 'N'}, {u'Ь', 'M'}, {u'Б', 188}, {u'Ю', 190}, {u'Ё', 192},
    {u'№', '3'},
    {u';', 186}, {u':', 186}, {u'=', 187}, {u'+', 187}, {u',', 188}, {u'<', 188},
    {u'-', 189}, {u'_', 189}, {u'.', 190}, {u'>', 190}, {u'/', 191}, {u'?', 191},
    {u'`', 192}, {u'~', 192}, {u'[', 219}, {u'{', 219}, {u'\\', 220}, {u'|', 220},
    {u']', 221}, {u'}', 221}, {u'\'', 222}, {u'"', 222},
    {u'!', '1'}, {u'@', '2'}, {u'#', '3'}, {u'$', '4'}, {u'%', '5'},
    {u'^', '6'}, {u'&', '7'}, {u'*', '8'}, {u'(', '9'}, {u')', '0'},
};

// The key of a character, for events that do not tell the physical key.
int characterKey(QChar ch)
{
    const QChar upper = ch.toUpper();
    const char16_t u = upper.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
        return u;
    for (const auto &[character, code] : kCharacterKeys) {
        if (character == u)
            return code;
    }
    return 0;
}

// The character a key event stands for: its Qt key when that is a character,
// else the first character of its text.
QChar eventCharacter(const QKeyEvent &event)
{
    const int key = event.key();
    if (key > 0 && key <= 0xFFFF)
        return QChar(static_cast<char16_t>(key));
    return event.text().isEmpty() ? QChar() : event.text().front();
}

} // namespace

int VirtualKeys::keyCode(const QKeyEvent &event)
{
#ifdef Q_OS_WIN
    if (event.nativeVirtualKey() != 0)
        return static_cast<int>(event.nativeVirtualKey());
#endif
    if (const int code = layoutFreeKey(event.key()))
        return code;
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const int code = keypadKey(event.key()))
            return code;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (const int code = xkbCharacterKey(event.nativeScanCode()))
        return code;
#endif
    return characterKey(eventCharacter(event));
}

int VirtualKeys::shiftState(Qt::KeyboardModifiers modifiers)
{
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= ShiftBit;
    if (modifiers & Qt::ControlModifier)
        state |= CtrlBit;
    if (modifiers & Qt::AltModifier)
        state |= AltBit;
    return state;
}
