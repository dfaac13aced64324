// The tip-of-the-day window: stepping through the tips, the page it writes,
// what closing stores, the shared page-window helpers, and the tips shipped
// with the program.

#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/SimpleTables.h"
#include "core/TextFiles.h"
#include "controls/ControlGeometry.h"
#include "platform/HtmlViewer.h"
#include "platform/VirtualKeys.h"
#include "settings/frmAdvice.h"

#include "TempProgramFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

using namespace Ctl;

namespace {

// Upper limit in milliseconds for each wait on the web engine; a wait ends as soon as its result
// is there.
constexpr int kTimeout = 30000;

const QString kTemplate = QStringLiteral("<h1>[advice_title]</h1><p>[advice_text]</p>");

// Tips "Совет 1" to "Совет n", each with the text "Текст k".
QString Tips(int n)
{
    QString text;
    // One arg() call fills both %1 marks. A title starts in the first column and a text line
    // starts with a tab, which is how the loader tells them apart: Tips(1) is "Совет 1", a line
    // break, a tab, "Текст 1" and a line break.
    for (int k = 1; k <= n; ++k)
        text += QStringLiteral("Совет %1\r\n\tТекст %1\r\n").arg(k);
    return text;
}

void settle()
{
    // A window that closes itself is destroyed only when its deferred deletion is delivered. After
    // this call a QPointer to such a window reads null, which the tests take as proof of the
    // release.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Most tests follow one path: write the tips and the template into a temporary program folder, set
// advice_now, then create the window. Creating it loads the tips, makes one Next step and writes
// tmp/advices.html, so the files and settings must be in place first. Results are read from the
// global settings and tables and from that written page, which spares most tests from waiting for
// the viewer.
class TestFrmAdvice : public QObject
{
    Q_OBJECT

private:
    // Holds the folder for one test at a time: init() creates it and cleanup() removes it.
    std::unique_ptr<TempProgramFolder> m_folder;

    void writeTips(const QString &tips, const QString &page = kTemplate)
    {
        m_folder->writeAnsi(QStringLiteral("services/advices.txt"), tips);
        m_folder->writeAnsi(QStringLiteral("services/advices.html"), page);
    }
    // Reads the file that the window writes, not what the viewer displays. Each step overwrites
    // it, so only the latest tip can be seen here.
    QString shownPage() const { return m_folder->readAnsi(QStringLiteral("tmp/advices.html")); }

private slots:
    void init()
    {
        // With false the folder brings no tips file: a window opened without writeTips() counts 0
        // tips.
        m_folder = std::make_unique<TempProgramFolder>(false);
        QVERIFY(m_folder->isValid());
        // Settings and tables are global to the process. Without this reset a test would start
        // from the place, window size or tips that the previous one left.
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
    }
    void cleanup()
    {
        // Windows still waiting for deletion go first, while the program folder they worked with
        // exists.
        settle();
        m_folder.reset();
    }

    void stepping_data()
    {
        QTest::addColumn<int>("count");
        // The stored advice_now before the window opens. Opening counts as a Next step, so the
        // first number in shown is already one step further, and shown has one more entry than
        // steps has letters.
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("steps"); // n: Next, p: Previous
        QTest::addColumn<QList<int>>("shown"); // after opening, then after each step

        // From 0, opening gives 1. Two Next steps give 2 and 3, and the third wraps to 1; Previous
        // then wraps back to 3 and goes on to 2.
        QTest::newRow("first use, wrapping both ways") << 3 << 0 << "nnnpp" << QList<int>{1, 2, 3, 1, 3, 2};
        QTest::newRow("one tip") << 1 << 0 << "np" << QList<int>{1, 1, 1};
        QTest::newRow("continues after the tip seen last") << 3 << 2 << "" << QList<int>{3};
        // The stored 7 is past the end of three tips, so Next on opening wraps to 1, and Previous
        // from 1 wraps to 3.
        QTest::newRow("tips file shortened since") << 3 << 7 << "p" << QList<int>{1, 3};
    }

    void stepping()
    {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(QString, steps);
        QFETCH(QList<int>, shown);
        writeTips(Tips(count));
        programSettings().advice_now = start;
        QPointer<frmAdvice> window = new frmAdvice;
        QCOMPARE(window->count(), count);
        // The first entry is the place reached by opening alone, before any button is clicked.
        QList<int> seen{programSettings().advice_now};
        for (QChar step : steps) {
            if (step == QLatin1Char('n'))
                window->cmmNext->click();
            else
                window->cmmPreview->click();
            seen << programSettings().advice_now;
        }
        QCOMPARE(seen, shown);
        const int last = shown.last();
        QCOMPARE(shownPage(), QStringLiteral("<h1>Совет %1</h1><p>Текст %1</p>").arg(last));
        delete window;
    }

    // A stored number past a shortened list, kept because the page could not
    // be written, steps back to the last tip, not to a tip that is gone.
    void previousFromBeyondTheListGoesToTheLastTip()
    {
        writeTips(Tips(3));
        // With the tmp folder gone, the page cannot be written on opening and the stored 7
        // survives. Otherwise the opening step would have wrapped it to 1 and there would be no
        // place beyond the list to step back from.
        QVERIFY(QDir(m_folder->filePath(QStringLiteral("tmp"))).removeRecursively());
        programSettings().advice_now = 7;
        QPointer<frmAdvice> window = new frmAdvice;
        QCOMPARE(programSettings().advice_now, 7);
        // The folder has to be back before the step, since a step whose page cannot be written
        // leaves advice_now unchanged.
        QVERIFY(QDir().mkpath(m_folder->filePath(QStringLiteral("tmp"))));
        window->cmmPreview_Click();
        QCOMPARE(programSettings().advice_now, 3);
        delete window;
    }

    void pageOfATip()
    {
        // This makes one tip and an entry 0. The leading tabs are dropped, the line of blanks is
        // skipped, and the two text lines are joined by a line break with none after the last.
        writeTips(QStringLiteral("\tтекст до первого заголовка\r\n"
                                 "<i>Заголовок</i> и [advice_text]\r\n"
                                 "\tпервая строка\r\n"
                                 "   \r\n"
                                 "\tвторая строка\r\n"),
                  QStringLiteral("[advice_title]|[advice_text]|[advice_title]|[Advice_Title]"));
        QPointer<frmAdvice> window = new frmAdvice;
        // Markup passes unchanged; a placeholder name inside a tip stays as it is.
        QCOMPARE(shownPage(), QStringLiteral("<i>Заголовок</i> и [advice_text]|первая строка\r\nвторая строка|"
                                             "<i>Заголовок</i> и [advice_text]|[Advice_Title]"));
        // Text before the first title belongs to entry 0, which no step shows.
        QCOMPARE(window->GetAdviceHtml(0),
                 QStringLiteral("|текст до первого заголовка||[Advice_Title]"));
        // With one tip the valid entries are 0 and 1. A number on either side of that range
        // returns the template with its marks unfilled.
        for (int outside : {-1, 2, 100})
            QCOMPARE(window->GetAdviceHtml(outside),
                     QStringLiteral("[advice_title]|[advice_text]|[advice_title]|[Advice_Title]"));
        delete window;
    }

    // Without a tips file nothing is read: the pages written are empty, the
    // buttons stay usable and advice_now still moves by the stepping rules.
    void withoutTipsThePagesAreEmptyAndThePlaceMoves()
    {
        m_folder->writeAnsi(QStringLiteral("services/advices.html"), kTemplate);
        programSettings().advice_now = 5;
        QPointer<frmAdvice> window = new frmAdvice;
        QCOMPARE(window->count(), 0);
        QVERIFY(window->cmmNext->isEnabled());
        QVERIFY(window->cmmPreview->isEnabled());
        QCOMPARE(programSettings().advice_now, 1); // Next on opening
        // Existence is checked separately, so that the empty text below is known to belong to a
        // page that was really written.
        QVERIFY(QFile::exists(programPaths().tmp_advices_page));
        QCOMPARE(shownPage(), QString()); // the template was not read either
        window->DocumentKeyDown(VirtualKeys::Left, false, false, false);
        QCOMPARE(programSettings().advice_now, 0);
        programSettings().advice_now = 5;
        // Previous from 5 gives 4 here, because there is no last tip to fall back to; with three
        // tips a place past the end goes to 3 instead.
        window->cmmPreview_Click();
        QCOMPARE(programSettings().advice_now, 4);
        // Next treats 4 as past the end of an empty list and wraps to 1, although no tip 1 exists.
        window->DocumentKeyDown(VirtualKeys::Right, false, false, false);
        QCOMPARE(programSettings().advice_now, 1);
        delete window;
    }

    void unwritablePageKeepsTheTip()
    {
        writeTips(Tips(3));
        programSettings().advice_now = 1;
        QPointer<frmAdvice> window = new frmAdvice;
        QCOMPARE(programSettings().advice_now, 2);
        // Opening has moved from 1 to 2 and written its page. From here on no page can be written,
        // so neither step may change the stored place.
        QVERIFY(QDir(m_folder->filePath(QStringLiteral("tmp"))).removeRecursively());
        window->cmmNext_Click();
        window->cmmPreview_Click();
        QCOMPARE(programSettings().advice_now, 2);
        delete window;
    }

    // Keys of the shown page (virtual-key codes) and Enter on a focused
    // control: a focused button takes Enter.
    void keys_data()
    {
        QTest::addColumn<QString>("focused"); // "" for the page
        // Rows for the page carry virtual-key codes, rows for a control carry Qt key codes; the
        // focused column decides which way the number is used.
        QTest::addColumn<int>("key");
        // A bit mask that keys() splits into three flags: 3 sets the first two, for Ctrl+Shift,
        // and 4 sets the third, for Alt.
        QTest::addColumn<int>("shift");
        // Each row starts from 1 and opens at tip 2, so 3 means a step forward, 1 a step back and
        // 2 no step at all.
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Right") << "" << int(VirtualKeys::Right) << 0 << 3 << false;
        QTest::newRow("Left") << "" << int(VirtualKeys::Left) << 0 << 1 << false;
        QTest::newRow("Ctrl+Shift+Right") << "" << int(VirtualKeys::Right) << 3 << 3 << false;
        QTest::newRow("Enter") << "" << int(VirtualKeys::Return) << 0 << 2 << false;
        QTest::newRow("Alt+Up") << "" << int(VirtualKeys::Up) << 4 << 2 << false;
        QTest::newRow("Esc") << "" << int(VirtualKeys::Escape) << 0 << 2 << true;
        QTest::newRow("Enter on Следующий") << "next" << int(Qt::Key_Return) << 0 << 3 << false;
        QTest::newRow("Enter on Предыдущий") << "preview" << int(Qt::Key_Return) << 0 << 1 << false;
        QTest::newRow("Enter on Закрыть") << "close" << int(Qt::Key_Return) << 0 << 2 << true;
        // The check box has no use for Enter: the window neither steps nor closes.
        QTest::newRow("Enter on the check box") << "check" << int(Qt::Key_Return) << 0 << 2 << false;
    }

    void keys()
    {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(int, shown);
        QFETCH(bool, closed);
        writeTips(Tips(3));
        programSettings().advice_now = 1;
        QPointer<frmAdvice> window = new frmAdvice;
        window->show();
        const QMap<QString, QWidget *> targets{{QStringLiteral("next"), window->cmmNext},
                                               {QStringLiteral("preview"), window->cmmPreview},
                                               {QStringLiteral("close"), window->cmmClose},
                                               {QStringLiteral("check"), window->chcOpenStart}};
        // An empty name is not in the map, so value() returns a null pointer and the key goes to
        // the page handler instead of a control.
        if (QWidget *target = targets.value(focused)) {
            target->setFocus(Qt::TabFocusReason);
            QTest::keyClick(target, Qt::Key(key));
        } else {
            window->DocumentKeyDown(key, shift & 1, shift & 2, shift & 4);
        }
        settle();
        QCOMPARE(programSettings().advice_now, shown);
        // Must come after settle(): until then a window that has closed itself can still exist,
        // waiting for its deletion.
        QCOMPARE(window.isNull(), closed);
        delete window;
    }

    void closingStoresTheSettings_data()
    {
        QTest::addColumn<int>("way"); // 0 the Close button, 1 Esc in the page, 2 the close box
        QTest::newRow("Close button") << 0;
        QTest::newRow("Esc in the page") << 1;
        QTest::newRow("close box") << 2;
    }

    void closingStoresTheSettings()
    {
        QFETCH(int, way);
        writeTips(Tips(2));
        ProgramSettings &s = programSettings();
        // Starts as true and is unticked below, so the false found at the end can only have come
        // through the check box.
        s.dialog_advice = true;
        s.advice_left = 1500;
        s.advice_top = 750;
        s.advice_width = 9000;
        s.advice_height = 6000;
        QPointer<frmAdvice> window = new frmAdvice;
        window->show();
        QVERIFY(window->chcOpenStart->isChecked());
        // Two tips make three entries, because entry 0 is reserved for text before the first
        // title; count() leaves that entry out.
        QCOMPARE(programTables().Advices.size(), 3);
        window->chcOpenStart->setChecked(false);
        window->resize(700, 500);
        // The outer size is kept, frame and title bar included.
        const QSize outer = window->frameGeometry().size();
        // Makes sure that the platform really adds a frame. Without one the outer and inner sizes
        // would be equal, and the size checks below could not tell which of them was stored.
        QVERIFY(outer.width() > 700 && outer.height() > 500);
        if (way == 0)
            window->cmmClose->click();
        else if (way == 1)
            window->DocumentKeyDown(VirtualKeys::Escape, false, false, false);
        else
            window->close(); // the opener releases a window closed by its close box
        settle();
        // The Close button and Esc release the window, while close() may only hide it. Both
        // outcomes pass, and the delete below removes a window that is left.
        QVERIFY(window.isNull() || !window->isVisible());
        delete window;
        QCOMPARE(s.dialog_advice, false);
        // Settings hold twips, so the pixel size is converted before it is compared.
        QCOMPARE(s.advice_width, FromPixels(outer.width()));
        QCOMPARE(s.advice_height, FromPixels(outer.height()));
        // Closing drops the loaded tips and leaves only the empty entry 0.
        QCOMPARE(programTables().Advices.size(), 1);
        // Closing keeps the place reached on opening, so the next opening continues with the tip
        // after it.
        QCOMPARE(s.advice_now, 1);
    }

    void reopensWhereItWasLeft()
    {
        writeTips(Tips(2));
        ProgramSettings &s = programSettings();
        s.advice_left = 1500;
        s.advice_top = 900;
        s.advice_width = 9750;
        s.advice_height = 7500;
        QPointer<frmAdvice> window = new frmAdvice;
        window->show();
        // The stored twips divided by 15: 1500, 900, 9750 and 7500 become 100, 60, 650 and 500.
        // They describe the outer frame, not the inner area.
        QCOMPARE(window->frameGeometry(), QRect(100, 60, 650, 500));
        // The least size is that of the frame.
        QCOMPARE(window->minimumSize().grownBy(window->windowHandle()->frameMargins()), QSize(550, 350));
        window->close();
        delete window;
        // The values are multiples of 15, so they pass through pixels and back without rounding,
        // and an untouched window must store exactly what it was opened with.
        QCOMPARE((QList<int>{s.advice_left, s.advice_top, s.advice_width, s.advice_height}),
                 (QList<int>{1500, 900, 9750, 7500}));
    }

    void layout()
    {
        writeTips(Tips(1));
        QPointer<frmAdvice> window = new frmAdvice;
        window->show();
        window->resize(700, 500);
        const int innerWidth = ScaleWidth(window);
        const int innerHeight = ScaleHeight(window);
        // The box keeps a margin of 4 pixels on every side, hence 8 less in each direction. This
        // check is in pixels, while the Left, Width and Scale values below are in twips.
        QCOMPARE(window->picBox->geometry(), QRect(4, 4, 700 - 8, 500 - 8));
        const int boxWidth = ScaleWidth(window->picBox);
        const int boxHeight = ScaleHeight(window->picBox);
        // The buttons in a row at the bottom right, 120 twips apart.
        QCOMPARE(Left(window->cmmClose) + Width(window->cmmClose), boxWidth);
        QCOMPARE(Top(window->cmmClose) + Height(window->cmmClose), boxHeight);
        QCOMPARE(Left(window->cmmNext) + Width(window->cmmNext) + 120, Left(window->cmmClose));
        QCOMPARE(Left(window->cmmPreview) + Width(window->cmmPreview) + 120, Left(window->cmmNext));
        QCOMPARE(Top(window->cmmPreview), Top(window->cmmClose));
        // The picture down the left, the check box above the buttons beside it,
        // and the viewer above the check box.
        QCOMPARE(Height(window->imgPicture), innerHeight - Height(window->cmmClose) - 180);
        const int pictureRight = Width(window->imgPicture);
        QCOMPARE(Left(window->chcOpenStart), pictureRight + 120);
        // The 240 is 120 twips between picture and check box and another 120 at the right edge.
        QCOMPARE(Width(window->chcOpenStart), innerWidth - pictureRight - 240);
        QCOMPARE(Top(window->chcOpenStart) + Height(window->chcOpenStart) + 60, Top(window->cmmClose));
        // The viewer starts 4 pixels left of the check box and is 4 pixels wider, so their right
        // edges meet. It reaches from the top of the box down to the check box.
        QCOMPARE(window->wbbAdvice->geometry(),
                 QRect(window->chcOpenStart->x() - 4, 0, window->chcOpenStart->width() + 4,
                       window->chcOpenStart->y()));
        delete window;
    }

    // The page reaches the viewer in the program's code page, and a key in
    // the page steps to the next tip.
    void viewerShowsTheTipAndPassesItsKeys()
    {
        writeTips(QStringLiteral("Съешь ещё\r\n\tэтих мягких булок\r\nВторой\r\n\tтекст\r\n"),
                  QStringLiteral("<html><head><meta charset=\"windows-1251\"></head><body>"
                                 "<h1>[advice_title]</h1><p>[advice_text]</p></body></html>"));
        QPointer<frmAdvice> window = new frmAdvice;
        auto *view = window->wbbAdvice->findChild<QWebEngineView *>();
        // The spy is attached before the window is shown and before events are processed, so that
        // the end of the first load is not missed.
        QSignalSpy loaded(window->wbbAdvice, &HtmlViewer::loadFinished);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(loaded.wait(kTimeout));
        QString text;
        // The text arrives later through the callback, which writes to a local variable; the wait
        // below keeps the function, and so that variable, alive until then.
        view->page()->toPlainText([&](const QString &t) { text = t; });
        QVERIFY(QTest::qWaitFor([&] { return !text.isEmpty(); }, kTimeout));
        // simplified() turns the break between heading and paragraph into one space. The Cyrillic
        // text matches only if the file's encoding agrees with the charset that the page declares.
        QCOMPARE(text.simplified(), QStringLiteral("Съешь ещё этих мягких булок"));

        // A web view takes its keyboard input through its focus proxy, so the key is sent there
        // and not to the view.
        QTest::keyClick(view->focusProxy(), Qt::Key_Right);
        QCOMPARE(programSettings().advice_now, 2);
        delete window;
    }

    void fillPlaceholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // With [a] as 1 and [b] as 2[a], the three marks become 1, 2[a] and 1, which join to
        // 12[a]1.
        QTest::newRow("every occurrence") << "[a][b][a]" << "12[a]1";
        QTest::newRow("letter case counts") << "[A][a]" << "[A]1";
        // Replacing [b] first and then searching the whole text again for [a] would give 21-1. The
        // text has to be filled in one pass.
        QTest::newRow("values are not searched again") << "[b]-[a]" << "2[a]-1";
        QTest::newRow("no placeholder") << "plain" << "plain";
        QTest::newRow("empty text") << "" << "";
        QTest::newRow("half a placeholder") << "[a" << "[a";
    }

    void fillPlaceholders()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(PageWindow::FillPlaceholders(text, {{QStringLiteral("[a]"), QStringLiteral("1")},
                                                     {QStringLiteral("[b]"), QStringLiteral("2[a]")}}),
                 result);
    }

    // The tips shipped with the program: a good number, each with a title and
    // a text, and a template that has room for both.
    void shippedTips()
    {
        // Unlike the folder made by init(), this one is created with its default argument and
        // brings the shipped tips, which programPaths() then leads to.
        TempProgramFolder shipped;
        mdlLoad::LoadAdvices(programPaths().file_advices);
        const QVector<AdviceEntry> &tips = programTables().Advices;
        // Entry 0 is not a tip, so one is taken off the size: 21 to 31 entries are accepted.
        QVERIFY2(tips.size() - 1 >= 20 && tips.size() - 1 <= 30, qPrintable(QString::number(tips.size() - 1)));
        // Text in entry 0 would mean that the shipped file begins with a text line that has no
        // title, and no step would ever show it.
        QVERIFY(tips.at(0).text.isEmpty());
        for (qsizetype n = 1; n < tips.size(); ++n) {
            QVERIFY(!tips.at(n).title.trimmed().isEmpty());
            QVERIFY2(!tips.at(n).text.trimmed().isEmpty(), qPrintable(tips.at(n).title));
        }
        const QString page = mdlLibrary::FileOpenText(programPaths().file_advices_page);
        QVERIFY(page.contains(QLatin1String("[advice_title]")));
        QVERIFY(page.contains(QLatin1String("[advice_text]")));
        // The viewer decodes the page by this declaration, so it must name the code page in which
        // the program writes the page.
        QVERIFY(page.contains(QLatin1String("charset=\"windows-1251\"")));
    }
};

QTEST_MAIN(TestFrmAdvice)
#include "tst_frmadvice.moc"
