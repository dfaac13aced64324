// The code-page dialog: its sample, the live conversion, confirming and
// cancelling, its geometry and layout.

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "documents/CodeDialogExchange.h"
#include "documents/Recoding.h"
#include "documents/frmCode.h"
#include "controls/ComboBox.h"
#include "controls/ControlGeometry.h"
#include "platform/AnsiCodec.h"
#include "platform/EditorControl.h"

#include "TempProgramFolder.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Ctl;

namespace {

// Exercises the code-page dialog through the shared codeExchange() record: a test puts a text and
// its code page there, builds frmCode, works its combos and buttons, then reads the record back.
// init() resets settings, tables and exchange and loads the code pages from a temporary program
// folder, so the tests don't depend on each other. Page numbers start at 1 while combo indexes
// start at 0, so page n is item n - 1. A closed dialog deletes itself later through the event
// loop; tests that don't close theirs delete it by hand.
const QString kRussian = QStringLiteral("Съешь же ещё этих мягких французских булок");

// `text` (characters of the first code page, Windows-1251) as code page
// `page` holds it: each byte replaced by the byte of the same row of the table.
QString InCodePage(const QString &text, int page)
{
    // Entry 0 is a placeholder, so the first real page is entry 1, and the tables are compared row
    // by row. A character goes through unchanged if its byte is below 0x80 or isn't found in page
    // 1 (indexOf gives -1). This gives the tests an expected text that doesn't come from the
    // dialog's own conversion.
    const QVector<CodePageEntry> &pages = programTables().CodePages;
    QString out;
    for (QChar c : text) {
        const int byte = AnsiCodec::toAnsi(c);
        const qsizetype row = pages.at(1).bytes.indexOf(byte);
        out.append(row > 0 && byte >= 0x80 ? AnsiCodec::toUnicode(uchar(pages.at(page).bytes.at(row)))
                                           : c);
    }
    return out;
}

} // namespace

class TestCodeDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;

    // Fills the exchange before constructing the dialog, because frmCode takes its input from
    // there and not from arguments. The QPointer turns null once the dialog has deleted itself,
    // which the tests use to prove the deletion.
    static QPointer<frmCode> openDialog(const QString &text, int code_now)
    {
        codeExchange() = CodeExchange{text, code_now, false};
        return new frmCode;
    }

    // Lets a closed dialog's deferred deletion happen.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        // With the placeholder at index 0, a size above 2 means that at least pages 1 and 2 were
        // loaded.
        QVERIFY(programTables().CodePages.size() > 2);
        codeExchange() = CodeExchange{};
    }
    void cleanup()
    {
        settle();
        m_folder.reset();
    }

    void sampleIsCutToTheLongestSample_data()
    {
        QTest::addColumn<int>("code_maxlen");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("sampleLength");
        QTest::newRow("longer than the setting") << 3000 << 5000 << 3000;
        QTest::newRow("as long as the setting") << 3000 << 3000 << 3000;
        // A limit of 0 or less means no limit: all 5000 characters appear in the sample.
        QTest::newRow("setting 0") << 0 << 5000 << 5000;
        QTest::newRow("setting below 0") << -5 << 5000 << 5000;
    }
    void sampleIsCutToTheLongestSample()
    {
        QFETCH(int, code_maxlen);
        QFETCH(int, length);
        QFETCH(int, sampleLength);
        programSettings().code_maxlen = code_maxlen;
        // Plain ASCII letters stay one character each in the conversion, so the confirmed text
        // must come back with exactly `length` characters even where the sample was cut to 3000.
        const QString text = QString(length, QLatin1Char('a'));
        QPointer<frmCode> dialog = openDialog(text, 1);
        QCOMPARE(dialog->txtCode->text().size(), sampleLength);
        // Confirming converts and returns the whole text.
        dialog->cmbCodeNew->setListIndex(1);
        dialog->cmmCode_Click();
        QCOMPARE(codeExchange().code_text.size(), length);
        QVERIFY(codeExchange().code_ok);
    }

    void opensOnTheDocumentsCodePage()
    {
        const QString koi = InCodePage(kRussian, 2);
        QPointer<frmCode> dialog = openDialog(koi, 2);
        QCOMPARE(dialog->cmbCodeOld->ListCount(), programTables().CodePages.size() - 1);
        // Page 2 is item 1 in both combos. As source and target are the same page, the sample
        // shows the text unconverted.
        QCOMPARE(dialog->cmbCodeOld->ListIndex(), 1);
        QCOMPARE(dialog->cmbCodeNew->ListIndex(), 1);
        QCOMPARE(dialog->txtCode->text(), koi);
        QVERIFY(dialog->cmmCode->isEnabled());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Изменение кодировки"));
        // The dialog was neither confirmed nor cancelled, so nothing has scheduled its deletion.
        delete dialog;
    }

    void sampleFollowsTheCombos()
    {
        QPointer<frmCode> dialog = openDialog(kRussian, 1);
        dialog->cmbCodeNew->setListIndex(1);
        QCOMPARE(dialog->txtCode->text(), InCodePage(kRussian, 2));
        // Each conversion starts from the unconverted sample.
        dialog->cmbCodeNew->setListIndex(2);
        QCOMPARE(dialog->txtCode->text(), InCodePage(kRussian, 3));
        // Both combos now stand on page 3, so there is nothing to convert and the sample returns
        // to the original text. Had the conversions been chained, it would still show the text of
        // the previous step.
        dialog->cmbCodeOld->setListIndex(2);
        QCOMPARE(dialog->txtCode->text(), kRussian);
        // The exchange keeps the whole text as it came until confirmed.
        QCOMPARE(codeExchange().code_text, kRussian);
        QVERIFY(!codeExchange().code_ok);
        delete dialog;
    }

    void confirmingConvertsTheWholeText()
    {
        QPointer<frmCode> dialog = openDialog(kRussian, 1);
        dialog->cmbCodeNew->setListIndex(1);
        dialog->cmmCode_Click();
        QCOMPARE(codeExchange().code_text, InCodePage(kRussian, 2));
        QCOMPARE(codeExchange().code_now, 2);
        QVERIFY(codeExchange().code_ok);
        settle();
        QVERIFY(dialog.isNull());
    }

    void confirmingWithoutAChangeReturnsTheText()
    {
        QPointer<frmCode> dialog = openDialog(kRussian, 3);
        dialog->cmmCode_Click();
        QCOMPARE(codeExchange().code_text, kRussian);
        QCOMPARE(codeExchange().code_now, 3);
        QVERIFY(codeExchange().code_ok);
    }

    // Four ways of leaving the dialog that must end alike: rejected, exchange untouched, window
    // place stored.
    void cancellingLeavesTheExchangeAndSavesThePlace_data()
    {
        QTest::addColumn<int>("way"); // 0 Cancel button, 1 close box, 2 Escape, 3 Enter on Cancel
        QTest::newRow("cancel") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("escape") << 2;
        QTest::newRow("Enter on a focused Cancel") << 3;
    }
    void cancellingLeavesTheExchangeAndSavesThePlace()
    {
        QFETCH(int, way);
        // The settings are in twips, 15 to a pixel: 1500, 1200, 9000 and 6000 stand for 100, 80,
        // 600 and 400 pixels, the rectangle checked below.
        programSettings().code_left = 1500;
        programSettings().code_top = 1200;
        programSettings().code_width = 9000;
        programSettings().code_height = 6000;
        QPointer<frmCode> dialog = openDialog(kRussian, 1);
        dialog->cmbCodeNew->setListIndex(1);
        int result = -1;
        QRect placed;
        QRect outer;
        // exec() blocks, so the steps are queued first and run inside its event loop, when the
        // dialog is already shown and placed. The outer rectangle is taken after the resize but
        // before closing, as it is the one the settings must hold.
        QTimer::singleShot(0, dialog, [&] {
            placed = dialog->frameGeometry();
            dialog->resize(700, 450);
            outer = dialog->frameGeometry();
            if (way == 0)
                dialog->cmmCancel->click();
            else if (way == 1)
                dialog->close();
            else if (way == 2)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                QTest::keyClick(dialog->cmmCancel, Qt::Key_Return);
        });
        result = dialog->exec();
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!codeExchange().code_ok);
        QCOMPARE(codeExchange().code_text, kRussian);
        QCOMPARE(codeExchange().code_now, 1);
        // The settings hold the outer place, frame and title bar included.
        QCOMPARE(placed, QRect(100, 80, 600, 400));
        // resize() sets the inner size, so a larger outer size proves that the window has a frame
        // and that the comparisons below tell the two apart.
        QVERIFY(outer.width() > 700 && outer.height() > 450);
        QCOMPARE(programSettings().code_left, FromPixels(outer.x()));
        QCOMPARE(programSettings().code_top, FromPixels(outer.y()));
        QCOMPARE(programSettings().code_width, FromPixels(outer.width()));
        QCOMPARE(programSettings().code_height, FromPixels(outer.height()));
        settle();
        QVERIFY(dialog.isNull());
    }

    void noCodePagesLeavesOnlyCancel()
    {
        // Just the placeholder entry remains, which counts as no code pages: the combos stay empty
        // and the sample shows the text as it came.
        programTables().CodePages = {CodePageEntry{}};
        QPointer<frmCode> dialog = openDialog(kRussian, 1);
        QVERIFY(!dialog->cmmCode->isEnabled());
        QCOMPARE(dialog->cmbCodeOld->ListCount(), 0);
        QCOMPARE(dialog->txtCode->text(), kRussian);
        delete dialog;
    }

    void layoutFillsTheBox()
    {
        QPointer<frmCode> dialog = openDialog(kRussian, 1);
        dialog->show();
        // Qt delays the resize event of a hidden widget until it is shown, so the window must be
        // visible before resize() for the layout to be done at once.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->resize(640, 420);
        QWidget *box = dialog->picBox;
        QCOMPARE(Left(box), 60);
        QCOMPARE(Top(box), 60);
        // A margin of 60 twips on either side: 640 * 15 - 120 = 9480 wide and 420 * 15 - 120 =
        // 6180 high.
        QCOMPARE(Width(box), 640 * 15 - 120);
        QCOMPARE(Height(box), 420 * 15 - 120);
        // Buttons in the bottom right corner, 120 apart.
        QCOMPARE(Left(dialog->cmmCancel) + Width(dialog->cmmCancel), Width(box));
        QCOMPARE(Top(dialog->cmmCancel) + Height(dialog->cmmCancel), Height(box));
        QCOMPARE(Top(dialog->cmmCode), Top(dialog->cmmCancel));
        QCOMPARE(Left(dialog->cmmCode) + Width(dialog->cmmCode) + 120, Left(dialog->cmmCancel));
        // The text column right of the picture; the sample between combos and buttons.
        const int x = Left(dialog->imgPicture) + Width(dialog->imgPicture) + 60;
        QCOMPARE(Left(dialog->lblCodeOld), x);
        QCOMPARE(Left(dialog->cmbCodeOld), x);
        QCOMPARE(Top(dialog->cmbCodeOld), Top(dialog->lblCodeOld) + Height(dialog->lblCodeOld));
        QCOMPARE(Left(dialog->lblCodeNew), Left(dialog->lblCodeOld) + Width(dialog->lblCodeOld) + 60);
        QCOMPARE(Left(dialog->txtCode), x);
        QCOMPARE(Left(dialog->txtCode) + Width(dialog->txtCode), Width(box));
        QCOMPARE(Top(dialog->txtCode), Top(dialog->cmbCodeOld) + Height(dialog->cmbCodeOld) + 60);
        QCOMPARE(Top(dialog->txtCode) + Height(dialog->txtCode), Top(dialog->cmmCode) - 60);

        // Below 600 twips of inner size the box keeps its place.
        const QRect before = box->geometry();
        // The minimum size is lifted first, or it would stop the resize. The 30 pixels of width
        // are 450 twips, under the limit of 600, while the height of 300 pixels (4500 twips) is
        // well above it, so the width alone is enough to stop the layout.
        dialog->setMinimumSize(0, 0);
        dialog->resize(30, 300);
        QCOMPARE(box->geometry(), before);
        delete dialog;
    }
};

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestCodeDialog)
#include "tst_codedialog.moc"
