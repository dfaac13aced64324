#include "platform/VirtualKeys.h"

#include <QKeyEvent>
#include <QTest>

class TestVirtualKeys : public QObject
{
    Q_OBJECT

private slots:
    // Events as the window system gives them without the physical key: the
    // code comes from the Qt key or the typed character.
    void keyCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");

        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("B") << int(Qt::Key_B) << ctrl << QString() << 66;
        QTest::newRow("lower-case z text only") << 0 << none << "z" << 90;
        QTest::newRow("Cyrillic И is B") << 0x0418 << ctrl << QString() << 66;
        QTest::newRow("Cyrillic и typed") << 0 << none << QStringLiteral("и") << 66;
        QTest::newRow("Cyrillic Й is Q") << 0x0419 << none << QString() << 81;
        QTest::newRow("Cyrillic Ф is A") << 0x0424 << none << QString() << 65;
        QTest::newRow("Cyrillic Я is Z") << 0x042F << none << QString() << 90;
        QTest::newRow("Cyrillic Ь is M") << 0x042C << none << QString() << 77;
        QTest::newRow("Cyrillic С is C") << 0x0421 << none << QString() << 67;
        QTest::newRow("Cyrillic Б is comma key") << 0x0411 << ctrl << QString() << 188;
        QTest::newRow("Cyrillic Ю is period key") << 0x042E << ctrl << QString() << 190;
        QTest::newRow("Cyrillic Ж") << 0x0416 << none << QString() << 186;
        QTest::newRow("Cyrillic Х") << 0x0425 << none << QString() << 219;
        QTest::newRow("Cyrillic Ё") << 0x0401 << none << QString() << 192;
        QTest::newRow("digit 1") << int(Qt::Key_1) << ctrl << QString() << 49;
        QTest::newRow("digit 9") << int(Qt::Key_9) << ctrl << QString() << 57;
        QTest::newRow("shifted 2 is digit 2") << int(Qt::Key_At) << (ctrl | shift) << QString() << 50;
        QTest::newRow("shifted 0 is digit 0") << int(Qt::Key_ParenRight) << shift << QString() << 48;
        QTest::newRow("Russian shifted 3") << 0x2116 << shift << QString() << 51;
        QTest::newRow("keypad 1") << int(Qt::Key_1) << keypad << QString() << 97;
        QTest::newRow("keypad Home") << int(Qt::Key_Home) << keypad << QString() << 36;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << QString() << 13;
        QTest::newRow("comma") << int(Qt::Key_Comma) << ctrl << QString() << 188;
        QTest::newRow("period") << int(Qt::Key_Period) << ctrl << QString() << 190;
        QTest::newRow("slash") << int(Qt::Key_Slash) << ctrl << QString() << 191;
        QTest::newRow("F1") << int(Qt::Key_F1) << none << QString() << 112;
        QTest::newRow("F2") << int(Qt::Key_F2) << none << QString() << 113;
        QTest::newRow("F12") << int(Qt::Key_F12) << none << QString() << 123;
        QTest::newRow("Left") << int(Qt::Key_Left) << ctrl << QString() << 37;
        QTest::newRow("Right") << int(Qt::Key_Right) << ctrl << QString() << 39;
        QTest::newRow("Up") << int(Qt::Key_Up) << none << QString() << 38;
        QTest::newRow("Down") << int(Qt::Key_Down) << none << QString() << 40;
        QTest::newRow("Home") << int(Qt::Key_Home) << ctrl << QString() << 36;
        QTest::newRow("End") << int(Qt::Key_End) << ctrl << QString() << 35;
        QTest::newRow("PgUp") << int(Qt::Key_PageUp) << none << QString() << 33;
        QTest::newRow("PgDn") << int(Qt::Key_PageDown) << none << QString() << 34;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << shift << QString() << 45;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << shift << QString() << 46;
        QTest::newRow("Return") << int(Qt::Key_Return) << ctrl << QString() << 13;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << QString() << 27;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << ctrl << QString() << 9;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << (ctrl | shift) << QString() << 9;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << ctrl << QString() << 8;
        QTest::newRow("Space") << int(Qt::Key_Space) << ctrl << QString() << 32;
        QTest::newRow("Shift key") << int(Qt::Key_Shift) << shift << QString() << 16;
        QTest::newRow("Ctrl key") << int(Qt::Key_Control) << ctrl << QString() << 17;
        QTest::newRow("Alt key") << int(Qt::Key_Alt) << int(Qt::AltModifier) << QString() << 18;
        QTest::newRow("unknown") << int(Qt::Key_unknown) << none << QString() << 0;
        QTest::newRow("non-layout character") << 0x00E9 << none << QString() << 0;
    }
    void keyCodes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, expected);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(VirtualKeys::keyCode(event), expected);
    }

    // Events that name the physical key (X11 and Wayland keycodes): the place
    // decides, whatever character the layout types there.
    void physicalKeys_data()
    {
        QTest::addColumn<int>("keycode");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");

        QTest::newRow("B key typing и") << 56 << 0x0418 << 66;
        QTest::newRow("Q key typing й") << 24 << 0x0419 << 81;
        QTest::newRow("M key typing ь") << 58 << 0x042C << 77;
        QTest::newRow("comma key typing б") << 59 << 0x0411 << 188;
        QTest::newRow("slash key typing Russian period") << 61 << int(Qt::Key_Period) << 191;
        QTest::newRow("digit 2 typing Russian quote") << 11 << int(Qt::Key_QuoteDbl) << 50;
        QTest::newRow("digit 4 typing Russian semicolon") << 13 << int(Qt::Key_Semicolon) << 52;
        QTest::newRow("digit 0") << 19 << int(Qt::Key_0) << 48;
        QTest::newRow("grave key typing ё") << 49 << 0x0401 << 192;
        QTest::newRow("F5 by its Qt key") << 71 << int(Qt::Key_F5) << 116;
        QTest::newRow("keycode out of the table") << 300 << int(Qt::Key_A) << 65;
    }
    void physicalKeys()
    {
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN)
        QSKIP("Scan codes are xkb keycodes only on X11 and Wayland systems");
#endif
        QFETCH(int, keycode);
        QFETCH(int, key);
        QFETCH(int, expected);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier, quint32(keycode), 0, 0);
        QCOMPARE(VirtualKeys::keyCode(event), expected);
    }

    void shiftBits_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << int(Qt::NoModifier) << 0;
        QTest::newRow("Shift") << int(Qt::ShiftModifier) << 1;
        QTest::newRow("Ctrl") << int(Qt::ControlModifier) << 2;
        QTest::newRow("Ctrl+Shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << 3;
        QTest::newRow("Alt") << int(Qt::AltModifier) << 4;
        QTest::newRow("all three and keypad")
            << int(Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier) << 7;
    }
    void shiftBits()
    {
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        QCOMPARE(VirtualKeys::shiftState(Qt::KeyboardModifiers(modifiers)), expected);
    }
};

QTEST_APPLESS_MAIN(TestVirtualKeys)
#include "tst_virtualkeys.moc"
