// The colour chooser: the spectrum and the shade bands, picking on both with
// the mouse, the keys of the colour box and its normalising, the negative, the
// value handed in and out, and the ways of closing.

#include "settings/frmSelColor.h"

#include "settings/ColorExchange.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

constexpr int kBorder = 2; // border of the picture boxes, pixels

// Red sits in the low byte and blue in the high one, the reverse of QRgb, so colours read back
// with PanelPoint must be compared through this. For example (200, 100, 0) gives 200 + 25600 =
// 25800.
int rgbNumber(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

QColor backColor(const QWidget *swatch)
{
    return swatch->palette().color(QPalette::Window);
}

// A mouse event at a pixel inside the border of `box`.
void sendMouse(QWidget *box, QEvent::Type type, QPoint inner, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // Callers count from the picture's own corner, while a Qt mouse position counts from the
    // widget's corner with the border included. Picture pixel (0, 0) is therefore sent as (2, 2).
    const QPoint at = inner + QPoint(kBorder, kBorder);
    QMouseEvent event(type, at, box->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &event);
}

void press(QWidget *box, QPoint inner, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(box, QEvent::MouseButtonPress, inner, button, button);
}

// A move event has no button of its own, so the held ones go in `buttons`. That set decides
// whether the chooser follows the drag.
void drag(QWidget *box, QPoint inner, Qt::MouseButtons buttons = Qt::LeftButton)
{
    sendMouse(box, QEvent::MouseMove, inner, Qt::NoButton, buttons);
}

// On release the let-go button is no longer among the held ones, hence Qt::NoButton for the set.
void release(QWidget *box, QPoint inner, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(box, QEvent::MouseButtonRelease, inner, button, Qt::NoButton);
}

// The centre of the marker, in twips inside the spectrum's border.
QPoint markerCentre(const frmSelColor &window)
{
    // The marker's geometry is taken in its parent's coordinates, and removing the border gives a
    // spectrum pixel. One pixel is 15 twips, so the result is a multiple of 15 and cannot show an
    // offset smaller than a pixel.
    const QPoint centre = window.imgColor->geometry().center() - QPoint(kBorder, kBorder);
    return centre * 15;
}

} // namespace

// QTest runs the private slots as tests, feeding a slot the rows of the one with the same name
// plus "_data", and calls cleanup() after each run. Most tests get their window from open(); the
// closing test lets ShowSelColor create it. Colours pass in and out through the shared
// colorExchange(), which must be filled before the window exists. Tests mix pixels (mouse helpers,
// pictures) with twips (panel and pick functions).
class TestColorChooser : public QObject
{
    Q_OBJECT

private:
    // Owns the window between open() and cleanup(). A test whose window deletes itself must
    // release this pointer first, or it would be deleted twice.
    std::unique_ptr<frmSelColor> m_window;

    frmSelColor &open(const QString &value)
    {
        // The exchange outlives a test, so it is put back to its defaults to drop a value or
        // result left by the previous one. This comes before the constructor because the window
        // opens on the value it finds there.
        colorExchange() = ColorExchange{};
        colorExchange().SelColorValue = value;
        m_window = std::make_unique<frmSelColor>();
        m_window->show();
        // QVERIFY returns without a value on failure and so cannot be used in a function that
        // returns a reference; a warning is logged instead. Tests that depend on focus may fail
        // after it.
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("the chooser did not become active");
        return *m_window;
    }

    static QString boxText(const frmSelColor &window) { return window.txtColorSelect->text(); }

private slots:
    void cleanup()
    {
        // This runs after a failed test too, so a window left open halfway does not reach the next
        // one. Deferred deletions are then carried out by hand, since no event loop is running
        // here to do it.
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The rows fit two ramps that drop fractions, with band 16 as the exact base between them.
    // Lighter bands are 255 - (255 - c) * (band - 1) / 16: for 200 in band 15, 55 * 14 / 16 = 48
    // and 255 - 48 = 207. Darker bands are c * (31 - band) / 16: for 200 in band 17, 200 * 14 / 16
    // = 175.
    void shadeBands_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("shade");

        QTest::newRow("band 1 is white") << 0 << 1 << 255;
        QTest::newRow("band 2 of 0") << 0 << 2 << 240;
        QTest::newRow("band 15 of 200") << 200 << 15 << 207;
        QTest::newRow("band 16 is the base") << 200 << 16 << 200;
        QTest::newRow("band 17 of 200") << 200 << 17 << 175;
        QTest::newRow("band 30 of 255") << 255 << 30 << 15;
        QTest::newRow("band 31 is black") << 255 << 31 << 0;
    }

    void shadeBands()
    {
        QFETCH(int, channel);
        QFETCH(int, band);
        QFETCH(int, shade);
        QCOMPARE(frmSelColor::ShadeChannel(channel, band), shade);
    }

    // The hue circle is spread over 254 columns, so column 127 is exactly half way, cyan, and
    // column 253 stops one step short of red again. Going down, a channel moves towards 128 by row
    // / 254: at row 100 red falls from 255 by 127 * 100 / 254 = 50 to 205. Rows 254 to 261 stay
    // grey.
    void spectrumRunsRoundTheHuesAndFadesToGrey_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QColor>("colour");

        QTest::newRow("red at the left") << QPoint(0, 0) << QColor(255, 0, 0);
        QTest::newRow("nearly red at the right") << QPoint(253, 0) << QColor(255, 0, 6);
        QTest::newRow("yellow") << QPoint(42, 0) << QColor(255, 253, 0);
        QTest::newRow("nearly green") << QPoint(85, 0) << QColor(0, 255, 2);
        QTest::newRow("cyan") << QPoint(127, 0) << QColor(0, 255, 255);
        QTest::newRow("nearly blue") << QPoint(169, 0) << QColor(0, 2, 255);
        QTest::newRow("red faded") << QPoint(0, 100) << QColor(205, 50, 50);
        QTest::newRow("grey from row 254") << QPoint(100, 254) << QColor(128, 128, 128);
        QTest::newRow("grey at the bottom") << QPoint(253, 261) << QColor(128, 128, 128);
    }

    void spectrumRunsRoundTheHuesAndFadesToGrey()
    {
        QFETCH(QPoint, pixel);
        QFETCH(QColor, colour);
        const QImage picture = frmSelColor::SpectrumPicture();
        QCOMPARE(picture.size(), QSize(254, 262));
        QCOMPARE(QColor(picture.pixel(pixel)), colour);
    }

    // A character that is no hex digit counts as 0 and missing digits are filled with zeros on the
    // right, so "zz12" becomes 0012 and then 001200. The negative is 255 minus each channel: 12 AB
    // 9F gives ED 54 60.
    void opensOnTheCallersColour_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("negative");

        QTest::newRow("a colour") << "#12ab9f" << "#12AB9F" << "#ED5460";
        QTest::newRow("white") << "#ffffff" << "#FFFFFF" << "#000000";
        QTest::newRow("black without #") << "000000" << "#000000" << "#FFFFFF";
        QTest::newRow("no colour") << "zz12" << "#001200" << "#FFEDFF";
        QTest::newRow("empty") << "" << "#000000" << "#FFFFFF";
    }

    void opensOnTheCallersColour()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QFETCH(QString, negative);

        frmSelColor &window = open(value);
        QCOMPARE(window.windowTitle(), QStringLiteral("Выбор цвета"));
        QCOMPARE(boxText(window), shown);
        QCOMPARE(window.txtColorNegative->text(), negative);
        QCOMPARE(backColor(window.picColorSelect), QColor(shown));
        QCOMPARE(backColor(window.picColorNegative), QColor(negative));
        // The marker on the spectrum's corner, the panel shaded for red and
        // the pointer at its top; the focus on Cancel.
        QCOMPARE(markerCentre(window), QPoint(0, 0));
        QVERIFY(window.imgColor->isVisibleTo(&window));
        QCOMPARE(window.pointer_row, 0);
        // Nothing has been picked yet, so the panel is shaded for the red under the marker and its
        // top band is white, while the box still holds the caller's colour.
        QCOMPARE(window.PanelPoint(0, 0), rgbNumber(255, 255, 255));
        // With bands 126 twips high, 15 of them lie above band 16, which starts at 1890. Adding 60
        // gives 1950, well inside it.
        QCOMPARE(window.PanelPoint(0, 126 * 15 + 60), rgbNumber(255, 0, 0));
        QCOMPARE(window.focusWidget(), window.cmmCancel);
        QVERIFY(!window.isSizeGripEnabled());
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(window.minimumSize(), window.maximumSize());
    }

    void panelShadesTheBaseColour()
    {
        frmSelColor &window = open(QStringLiteral("#000000"));
        window.DrawPanel(rgbNumber(200, 100, 0));
        QCOMPARE(window.panel_rows, 31);
        QCOMPARE(window.panel_middle, 16);
        // The height is turned into twips before the whole-number division, as the bands are
        // measured in twips. A height of 262 pixels would give 3930 / 31 = 126.
        const int band = window.picPanel->contentsRect().height() * 15 / 31;
        // Bands count from 1 at the top, and the sample is taken at half a band's height to stay
        // clear of the edges. With a band of 126, band 16 is read at 15 * 126 + 63 = 1953.
        const auto inBand = [&](int r) { return window.PanelPoint(60, (r - 1) * band + band / 2); };
        QCOMPARE(inBand(1), rgbNumber(255, 255, 255));
        QCOMPARE(inBand(16), rgbNumber(200, 100, 0));
        // The fraction is dropped, not rounded: 100 * 14 / 16 is 87.5 and green becomes 87.
        QCOMPARE(inBand(17), rgbNumber(175, 87, 0));
        QCOMPARE(inBand(31), rgbNumber(0, 0, 0));
        // Below band 31 the panel keeps its background.
        const QColor background = window.picPanel->palette().color(QPalette::Window);
        // The division by 31 leaves a strip at the bottom that belongs to no band. With 3930 twips
        // the bands end at 31 * 126 = 3906, and the point read is 3920.
        const int below = window.picPanel->contentsRect().height() * 15 - 10;
        QCOMPARE(window.PanelPoint(60, below), rgbNumber(background.red(), background.green(),
                                                          background.blue()));
    }

    void picksOnTheSpectrumAndThePanel()
    {
        frmSelColor &window = open(QStringLiteral("#ffffff"));
        QLabel *spectrum = window.picSpectr;
        QLabel *panel = window.picPanel;
        const int bottom = panel->contentsRect().height();

        // The middle band of the panel takes the spectrum's colour itself.
        press(panel, QPoint(5, bottom / 2));
        release(panel, QPoint(5, bottom / 2));
        QCOMPARE(boxText(window), QStringLiteral("#FF0000"));
        QCOMPARE(window.txtColorNegative->text(), QStringLiteral("#00FFFF"));
        QCOMPARE(backColor(window.picColorSelect), QColor(255, 0, 0));
        QCOMPARE(window.pointer_row, bottom / 2 * 15);
        // The pointer is placed in whole pixels from a row in twips, and 135 / 2 is a whole-number
        // division giving 67. For row 131 the offset is (1965 - 67 + 12) / 15 = 127.33, rounded to
        // 127.
        QCOMPARE(window.imgPointer->y(),
                 panel->y() + qRound((bottom / 2 * 15 - 135 / 2 + 12) / 15.0));

        // A pick on the spectrum redraws the panel and keeps the pointer's
        // band; the marker hides until the button is let go.
        press(spectrum, QPoint(127, 0));
        // The pointer still stands in band 16 from the panel pick above, so the box shows the
        // spectrum's colour unshaded. With the pointer in another band this would be a lighter or
        // darker cyan.
        QCOMPARE(boxText(window), QStringLiteral("#00FFFF"));
        QVERIFY(!window.imgColor->isVisibleTo(&window));
        QCOMPARE(markerCentre(window), QPoint(127 * 15, 0));
        drag(spectrum, QPoint(100, 256));
        QCOMPARE(boxText(window), QStringLiteral("#808080"));
        QCOMPARE(markerCentre(window), QPoint(100 * 15, 256 * 15));
        // Dragging with the right button, or with two, follows nothing.
        drag(spectrum, QPoint(0, 0), Qt::RightButton);
        drag(spectrum, QPoint(0, 0), Qt::LeftButton | Qt::RightButton);
        QCOMPARE(boxText(window), QStringLiteral("#808080"));
        release(spectrum, QPoint(100, 256));
        QVERIFY(window.imgColor->isVisibleTo(&window));

        // A right-button click still picks.
        press(spectrum, QPoint(0, 0), Qt::RightButton);
        release(spectrum, QPoint(0, 0), Qt::RightButton);
        QCOMPARE(boxText(window), QStringLiteral("#FF0000"));

        // Dragging on the panel above its top picks white, below its bottom
        // the point just outside the drawing, black.
        press(panel, QPoint(5, 10));
        drag(panel, QPoint(5, -40));
        QCOMPARE(window.pointer_row, 0);
        QCOMPARE(boxText(window), QStringLiteral("#FFFFFF"));
        drag(panel, QPoint(5, bottom + 40));
        QCOMPARE(window.pointer_row, bottom * 15);
        QCOMPARE(boxText(window), QStringLiteral("#000000"));
        QCOMPARE(window.txtColorNegative->text(), QStringLiteral("#FFFFFF"));
        // The panel follows a drag under the same condition as the spectrum, so the row stays
        // where the left-button drag left it.
        drag(panel, QPoint(5, 10), Qt::RightButton);
        QCOMPARE(window.pointer_row, bottom * 15);
    }

    // The largest pick is 12 twips short of the size: 3810 - 12 = 3798 and 3930 - 12 = 3918.
    // Divided by 15 these give column 253 and row 261, the last pixel of the picture, so a clamped
    // pick can be looked up there.
    void spectrumPicksStayInsideItsEdges_data()
    {
        QTest::addColumn<QPoint>("point");  // twips
        QTest::addColumn<QPoint>("picked"); // twips

        // The spectrum is 254 x 262 pixels: 3810 x 3930 twips.
        QTest::newRow("inside") << QPoint(1500, 750) << QPoint(1500, 750);
        QTest::newRow("last allowed point") << QPoint(3798, 3918) << QPoint(3798, 3918);
        QTest::newRow("within 12 of the right edge") << QPoint(3805, 150) << QPoint(3798, 150);
        QTest::newRow("on the bottom edge") << QPoint(150, 3930) << QPoint(150, 3918);
        QTest::newRow("beyond the corner") << QPoint(6000, 6000) << QPoint(3798, 3918);
        QTest::newRow("above and left") << QPoint(-450, -450) << QPoint(0, 0);
    }

    void spectrumPicksStayInsideItsEdges()
    {
        QFETCH(QPoint, point);
        QFETCH(QPoint, picked);

        frmSelColor &window = open(QStringLiteral("#ffffff"));
        int x = point.x();
        int y = point.y();
        // The coordinates are passed by reference and come back clamped, which is why they are
        // local variables and are compared after the call.
        window.picSpectr_MouseDown(1, 0, x, y);
        QCOMPARE(QPoint(x, y), picked);
        // The marker's centre is on the pick, to the pixel.
        QVERIFY((markerCentre(window) - picked).manhattanLength() <= 2 * 15);
        // The pick takes the colour of the pixel it falls on, with the
        // pointer's band (the top one: white) of the redrawn panel.
        const QImage spectrum = frmSelColor::SpectrumPicture();
        // The pointer starts in the top band, where any base colour shows as white. Picking in
        // band 16 brings out the spectrum's colour, so that it can be compared with the pixel.
        window.PickFromPanel(126 * 15 + 60); // band 16: the colour itself
        QCOMPARE(backColor(window.picColorSelect),
                 QColor(spectrum.pixel(picked.x() / 15, picked.y() / 15)));
    }

    // Typing filters and upper-cases but does not limit the length; cutting or zero-filling to six
    // digits waits until the box is left. In the shifted row "#" types 3 and "!" types 1, giving
    // 3FF18800, of which 3FF188 is kept.
    void colourBoxKeys_data()
    {
        QTest::addColumn<QString>("keys"); // typed over the whole text
        QTest::addColumn<QString>("whileTyping");
        QTest::addColumn<QString>("afterLeaving");

        QTest::newRow("digits and letters") << "1a2b3" << "1A2B3" << "#1A2B30";
        QTest::newRow("letters past F refused") << "fgz0" << "F0" << "#F00000";
        QTest::newRow("punctuation refused") << ".-g12" << "12" << "#120000";
        // "#" and "!" are Shift+3 and Shift+1: the digit keys type their
        // digits, Shift taken off.
        QTest::newRow("shifted digit keys") << "#ff!8800" << "3FF18800" << "#3FF188";
        QTest::newRow("more than six digits") << "123456789" << "123456789" << "#123456";
        QTest::newRow("all erased") << "\b" << "" << "#000000";
    }

    void colourBoxKeys()
    {
        QFETCH(QString, keys);
        QFETCH(QString, whileTyping);
        QFETCH(QString, afterLeaving);

        frmSelColor &window = open(QStringLiteral("#ffffff"));
        QLineEdit *box = window.txtColorSelect;
        // QLineEdit selects its whole text when focus arrives by Tab, so the first key typed
        // replaces the old value. Another focus reason would leave the text there and the keys
        // would add to it.
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->selectedText(), QStringLiteral("#FFFFFF"));
        // While the box has the focus, Select gives up being the default button, so that Enter can
        // move on from the box instead of pressing it. Leaving the box makes it the default again.
        QVERIFY(!window.cmmSelect->isDefault());
        for (QChar c : keys) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                QTest::keyClicks(box, QString(c));
        }
        QCOMPARE(box->text(), whileTyping);
        // Moving the focus away is what triggers the normalising and repaints the swatch.
        window.txtColorNegative->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->text(), afterLeaving);
        QCOMPARE(backColor(window.picColorSelect), QColor(afterLeaving));
        QVERIFY(window.cmmSelect->isDefault());
    }

    void colourBoxRefusesKeypadAndTypesTheKeysOwnLetter()
    {
        frmSelColor &window = open(QStringLiteral("#ffffff"));
        QLineEdit *box = window.txtColorSelect;
        box->setFocus(Qt::TabFocusReason);
        // Right drops the selection and puts the cursor after the seventh character. Home, had it
        // been accepted, would move it to 0, and a keypad 5 would lengthen the text.
        QTest::keyClick(box, Qt::Key_Right);
        QTest::keyClick(box, Qt::Key_5, Qt::KeypadModifier);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Home);
        // Keypad digits, Home and End are refused.
        QCOMPARE(box->text(), QStringLiteral("#FFFFFF"));
        QCOMPARE(box->cursorPosition(), 7);
        // The key of A with the Russian layout and Shift: still "A".
        QKeyEvent russian(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("Ф"));
        box->selectAll();
        QCoreApplication::sendEvent(box, &russian);
        QCOMPARE(box->text(), QStringLiteral("A"));
        // Arrows move with their Shift; Delete deletes.
        QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(box->selectedText(), QStringLiteral("A"));
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), QString());
    }

    void colourBoxKeepsTheClipboardKeys()
    {
        frmSelColor &window = open(QStringLiteral("#12ab9f"));
        QLineEdit *box = window.txtColorSelect;
        box->setFocus(Qt::TabFocusReason);
        // Ctrl+C copies the selected value instead of typing "C" over it.
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("#12AB9F"));
        QTest::keyClick(box, Qt::Key_Right);
        // Pasting does not pass through the key filter, so the box may hold more than six digits
        // and a second "#" for a while. This also relies on the copy above having filled the
        // clipboard.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("#12AB9F#12AB9F"));
        // Whatever got in is normalised when the box is left.
        window.cmmCancel->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->text(), QStringLiteral("#12AB9F"));
    }

    void enterInTheBoxMovesOnThenSelects()
    {
        frmSelColor &window = open(QStringLiteral("#ffffff"));
        QLineEdit *box = window.txtColorSelect;
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, QStringLiteral("ab"));
        // The first Return leaves the box, which completes "AB" to "#AB0000", and lands on Select
        // with the window still open and the result unset. A second Return there accepts the
        // colour.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(window.isVisible());
        QCOMPARE(window.focusWidget(), window.cmmSelect);
        QCOMPARE(box->text(), QStringLiteral("#AB0000"));
        QVERIFY(!box->hasSelectedText());
        QCOMPARE(colorExchange().SelColorResult, false);

        QTest::keyClick(window.cmmSelect, Qt::Key_Return);
        // The window closes by asking for its own deletion later, so that is carried out here,
        // before the owning pointer is told to let go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(colorExchange().SelColorResult, true);
        QCOMPARE(colorExchange().SelColorValue, QStringLiteral("#AB0000"));
        m_window.release(); // deleted by its own unloading
    }

    // In the first three rows the result starts as the opposite of what is expected, so a way of
    // closing that did not write it would fail. The lower-case "#abcdef" shows that the caller's
    // own string was left alone, since the box displays it in upper case.
    void closingSetsTheResult_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<bool>("resultBefore");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("value");

        QTest::newRow("select") << "select" << false << true << "#00FFFF";
        QTest::newRow("cancel") << "cancel" << true << false << "#abcdef";
        QTest::newRow("Esc") << "escape" << true << false << "#abcdef";
        // The frame leaves both as the caller set them.
        QTest::newRow("frame") << "frame" << true << true << "#abcdef";
    }

    void closingSetsTheResult()
    {
        QFETCH(QString, closing);
        QFETCH(bool, resultBefore);
        QFETCH(bool, result);
        QFETCH(QString, value);

        colorExchange() = ColorExchange{QStringLiteral("#abcdef"), resultBefore};
        bool shown = false;
        // ShowSelColor does not return until the chooser is closed, so the steps are queued
        // beforehand and run from its event loop. The locals captured by reference are still alive
        // then.
        QTimer::singleShot(0, [&] {
            auto *window = qobject_cast<frmSelColor *>(QApplication::activeModalWidget());
            QVERIFY(window);
            // A failing QVERIFY in here leaves just the lambda, so this flag is what tells the
            // test that the chooser was found.
            shown = true;
            QCOMPARE(window->txtColorSelect->text(), QStringLiteral("#ABCDEF"));
            const int panelBottom = window->picPanel->contentsRect().height();
            press(window->picSpectr, QPoint(127, 0)); // cyan
            release(window->picSpectr, QPoint(127, 0));
            // The middle of the panel is band 16, so the colour chosen is the plain cyan, #00FFFF,
            // which the "select" row expects.
            press(window->picPanel, QPoint(5, panelBottom / 2));
            if (closing == QLatin1String("select"))
                QTest::mouseClick(window->cmmSelect, Qt::LeftButton);
            else if (closing == QLatin1String("cancel"))
                QTest::mouseClick(window->cmmCancel, Qt::LeftButton);
            else if (closing == QLatin1String("escape"))
                QTest::keyClick(window, Qt::Key_Escape);
            else
                window->close();
        });
        QPointer<QWidget> owner = new QWidget;
        frmSelColor::ShowSelColor(owner);
        QVERIFY(shown);
        // The chooser must be gone from its owner by the time ShowSelColor returns, not merely
        // hidden.
        QCOMPARE(owner->findChildren<frmSelColor *>().size(), 0);
        delete owner.data();
        QCOMPARE(colorExchange().SelColorResult, result);
        QCOMPARE(colorExchange().SelColorValue, value);
    }
};

// Supplies a main() with a QApplication, which widgets need. The class is declared in a .cpp file,
// so its moc output is included below it.
QTEST_MAIN(TestColorChooser)
#include "tst_colorchooser.moc"
