// The main window's bars and panels: the View > Toolbars commands and the
// tag-strip placement, the layout of the panels and the limits of their
// splitters, and the Windows menu.

#include "core/DataTables.h"
#include "core/FillMainWindow.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "documents/DocumentTable.h"
#include "controls/ControlGeometry.h"
#include "controls/TabStrip.h"
#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "filebrowse/QuFSOTree.h"
#include "mainwindow/frmMain.h"
#include "projects/quPanelTree.h"
#include "projects/quProject.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Ctl;

// Drives the frame's toolbars, side panel, splitters and document windows and measures the
// resulting layout. Most tests get a shown frame from shownFrame(), run a menu command or a
// splitter handler, let pending events run and compare positions in twips, at 15 to the pixel; a
// tolerance of 15 therefore allows one pixel of rounding. Settings, tables, the document table and
// ProgramLoaded() are shared globals that init() resets. That flag matters for splitters, since it
// decides whether the panel width is stored and which limit the file splitter uses.
class TestFramePanels : public QObject
{
    Q_OBJECT

private:
    // A shown frame of a known size with the service panel on.
    std::unique_ptr<frmMain> shownFrame(bool servise = true)
    {
        auto frame = std::make_unique<frmMain>();
        // Pixels, not twips: 1000 by 720 pixels are 15000 by 10800 twips, which leaves the panel
        // room for the splitter ranges tested below.
        frame->resize(1000, 720);
        frame->show();
        // QVERIFY returns without a value and so cannot be used in a function that returns a
        // pointer. A null result passes the failure on, and the callers check it with
        // QVERIFY(frame).
        if (!QTest::qWaitForWindowExposed(frame.get()))
            return nullptr;
        // The command is a toggle and the panel starts hidden, so one click shows it. Calling it
        // again in a test hides the panel.
        if (servise)
            frame->mnuView_ToolBar_Servise_Click();
        // Handling the first batch of events can post further layout events, so a second pass lets
        // the geometry settle before a test measures it.
        QApplication::processEvents();
        QApplication::processEvents();
        return frame;
    }

    // Maps a service tab number to its on-demand pane: 2, 4 and 5 are the numbers meant. Any other
    // number falls through to the colour pane, so callers must pass one of these three.
    static LazyPane *lazyPane(frmMain &f, int tab)
    {
        return tab == 2 ? f.picServiseProject : tab == 4 ? f.picServisePhrase : f.picServiseColor;
    }

    // The controls of a pane built on demand; `nodes` and `popup` for the trees.
    struct BuiltPane
    {
        QLabel *caption;
        QWidget *tree;
        TreeView *nodes;
        QAction *popup;
    };
    // Collects the controls of one such pane through the frame's accessors. It is called after the
    // pane's tab has been selected, when the controls are expected to exist.
    static BuiltPane builtPane(frmMain &f, int tab)
    {
        // The project pane's widget holds two trees of its own, so nodes and popup stay null here,
        // and the caller stops before its node and menu checks.
        if (tab == 2)
            return {f.lblServiseProjectCaption(), f.trvProject(), nullptr, nullptr};
        if (tab == 4)
            return {f.lblServisePhraseCaption(), f.trvPhrase(), f.trvPhrase(), f.mnuPopupPhrase};
        return {f.lblServiseColorCaption(), f.trvColor(), f.trvColor(), f.mnuPopupColor};
    }

private slots:
    // Also resets the tables that fill the phrase and colour trees, since one test puts its own
    // items there and later frames would otherwise load them.
    void init()
    {
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        ProgramLoaded() = false;
        mdlFile::ClearDocumentTable();
    }
    // Settings and tables are left to the next init(); the flag and the documents are cleared
    // here, whether or not the test passed.
    void cleanup()
    {
        ProgramLoaded() = false;
        mdlFile::ClearDocumentTable();
    }

    // ---- View > Toolbars --------------------------------------------------

    void standardToolbarToggle()
    {
        // Built without the service panel, so the top bar is shown or hidden by the command under
        // test alone.
        auto frame = shownFrame(false);
        QVERIFY(frame);
        // One call must change four things together: the menu mark, the stored setting, the
        // toolbar strip and the top bar that contains it.
        frame->mnuView_ToolBar_Standart_Click();
        QVERIFY(frame->mnuView_ToolBar_Standart->isChecked());
        QVERIFY(programSettings().standart);
        QVERIFY(!frame->picToolbar->isHidden());
        QVERIFY(!frame->picMain->isHidden());
        // The tag strip stands beside the toolbar strip, 60 twips away.
        QCOMPARE(Left(frame->tbsTegs), Left(frame->picToolbar) + Width(frame->picToolbar) + 60);

        frame->mnuView_ToolBar_Standart_Click();
        QVERIFY(!frame->mnuView_ToolBar_Standart->isChecked());
        QVERIFY(!programSettings().standart);
        QVERIFY(frame->picToolbar->isHidden());
        // Both the standard and the tag bar off: the whole top bar goes.
        QVERIFY(frame->picMain->isHidden());
        // With the toolbar strip hidden, the tag strip moves to that strip's left edge, so the
        // space does not stay empty.
        QCOMPARE(Left(frame->tbsTegs), Left(frame->picToolbar));
    }

    // Walks the tag strip through the combinations of the standard and tag bars. The order of the
    // clicks matters, as each step starts from the state the previous one left.
    void tagStripPlacement()
    {
        auto frame = shownFrame(false);
        QVERIFY(frame);
        frame->mnuView_ToolBar_Tegs_Click();
        QApplication::processEvents();
        QVERIFY(frame->mnuView_ToolBar_Tegs->isChecked());
        QVERIFY(programSettings().tegs);
        QVERIFY(!frame->picMain->isHidden());
        QVERIFY(!frame->tbsTegs->isHidden());
        QVERIFY(!frame->tlbTegs->isHidden());
        // The toolbar button mirrors the menu mark. Its position is looked up by key, so this
        // check holds if buttons are moved.
        QVERIFY(frame->tlbMenuFile->Pressed(frame->tlbMenuFile->IndexOf("tegs")));
        // Only the standard toolbar command places the tag strip: it keeps its
        // design place beside the (hidden) toolbar strip until then.
        const int designLeft = Left(frame->tbsTegs);

        // Showing the standard toolbar makes the command compute the tag strip's position anew;
        // the result is compared with the design position further down.
        frame->mnuView_ToolBar_Standart_Click();
        QApplication::processEvents();
        // The expected left edge is the toolbar strip's right edge plus a gap of 60 twips, or 4
        // pixels.
        const int left = Left(frame->picToolbar) + Width(frame->picToolbar) + 60;
        QCOMPARE(Left(frame->tbsTegs), left);
        // picMain_Resize leaves 50 twips free at the right (whole pixels).
        frame->picMain_Resize();
        // The strip should end 50 twips before the inner right edge. Since 50 is not a multiple of
        // 15, the real width can differ by a fraction of a pixel, hence the tolerance.
        QVERIFY(qAbs(Width(frame->tbsTegs) - (ScaleWidth(frame->picMain) - left - 50)) <= 15);
        // picTegs lies over the client area of the tag strip.
        QVERIFY(Top(frame->picTegs) >= qRound(frame->tbsTegs->ClientTop()));
        // The top bar holds the taller of the toolbar strip and the tag strip.
        QVERIFY(Height(frame->picMain) >= Height(frame->picToolbar) + 30);
        QVERIFY(Height(frame->picMain) >= Top(frame->tbsTegs) + Height(frame->tbsTegs) - 15);

        // The design position and the computed one must agree; otherwise the strip would jump when
        // the standard toolbar is first shown.
        QCOMPARE(designLeft, left);
        frame->mnuView_ToolBar_Standart_Click();
        // Without the standard toolbar the tag strip starts at the left.
        QCOMPARE(Left(frame->tbsTegs), Left(frame->picToolbar));
        frame->mnuView_ToolBar_Standart_Click();
        QCOMPARE(Left(frame->tbsTegs), left);

        frame->mnuView_ToolBar_Tegs_Click();
        QVERIFY(!frame->mnuView_ToolBar_Tegs->isChecked());
        QVERIFY(frame->tbsTegs->isHidden());
        QVERIFY(frame->tlbTegs->isHidden());
        QVERIFY(!frame->tlbMenuFile->Pressed(frame->tlbMenuFile->IndexOf("tegs")));
        QVERIFY(!frame->picMain->isHidden()); // the standard bar still shows
        frame->mnuView_ToolBar_Standart_Click();
        // The top bar is visible while either of its two parts is on. It survived hiding the tag
        // bar and goes now that the standard bar is off too; the next click brings it back through
        // the tag bar alone.
        QVERIFY(frame->picMain->isHidden());
        frame->mnuView_ToolBar_Tegs_Click();
        QVERIFY(!frame->picMain->isHidden());
    }

    // Adds more buttons than fit in one row and checks that the bar wraps them and that the top
    // bar grows to hold the rows.
    void tagToolbarWrapsItsButtonsInRows()
    {
        auto frame = shownFrame(false);
        QVERIFY(frame);
        frame->mnuView_ToolBar_Tegs_Click();
        // Sixty buttons with distinct keys, p1u101 to p1u160, are added directly, so the test does
        // not depend on any tag table.
        for (int i = 1; i <= 60; ++i)
            frame->tlbTegs->Add(0, QStringLiteral("p1u%1").arg(100 + i), QString(), 0, 1);
        // The buttons came after the bar had been laid out, so the resize handler is run by hand
        // to arrange them and set the new heights.
        frame->picMain_Resize();
        // At a width of 100000 twips, about 6666 pixels, nothing needs to wrap, so this is the
        // height of a single row to compare with.
        const int oneRow = frame->tlbTegs->HeightForWidth(100000);
        QVERIFY(Height(frame->tlbTegs) > oneRow);
        // Every button lies inside the bar's width.
        for (int i = 1; i <= frame->tlbTegs->Count(); ++i) {
            QWidget *b = frame->tlbTegs->Button(i);
            // QRect::right() is the last column inside the rectangle, so a button that just fits
            // in a bar 800 pixels wide ends at 799. Hence the strict comparison.
            QVERIFY(b->geometry().right() < frame->tlbTegs->width());
        }
        // The top bar grows with the rows.
        QVERIFY(Height(frame->picMain) >= Top(frame->tlbTegs) + Height(frame->tlbTegs));
    }

    // The document tabs line up with the area beside the service panel: they start at 0 when the
    // panel is hidden and at the panel's width when it is shown.
    void serviceToggleAndTheDocumentTabs()
    {
        programSettings().servise = false;
        auto frame = shownFrame(false);
        QVERIFY(frame);
        frame->mnuView_ToolBar_Files_Click();
        QApplication::processEvents();
        QVERIFY(!frame->picFiles->isHidden());
        frame->picFiles_Resize();
        QCOMPARE(Left(frame->tbsFiles), 0);

        frame->mnuView_ToolBar_Servise_Click();
        QApplication::processEvents();
        QVERIFY(programSettings().servise);
        QVERIFY(!frame->picServise->isHidden());
        QVERIFY(frame->tlbMenuFile->Pressed(frame->tlbMenuFile->IndexOf("servise")));
        QCOMPARE(Left(frame->tbsFiles), Width(frame->picServise));
        // The strip must give up width by the same amount as it moves right, so that its right end
        // still meets the edge of its container.
        QCOMPARE(Left(frame->tbsFiles) + Width(frame->tbsFiles), ScaleWidth(frame->picFiles));

        frame->mnuView_ToolBar_Servise_Click();
        QApplication::processEvents();
        QVERIFY(!programSettings().servise);
        QVERIFY(frame->picServise->isHidden());
        QVERIFY(!frame->tlbMenuFile->Pressed(frame->tlbMenuFile->IndexOf("servise")));
        QCOMPARE(Left(frame->tbsFiles), 0);
    }

    // Presses toolbar buttons rather than calling the menu handlers, and expects the same result:
    // mark, panel and pressed state in step. Positions 9 and 10 hold the keys "servise" and
    // "tegs".
    void fileToolbarButtonsRunTheBarCommands()
    {
        auto frame = shownFrame(false);
        QVERIFY(frame);
        frame->tlbMenuFile->ClickButton(frame->tlbMenuFile->IndexOf("servise"));
        QVERIFY(frame->mnuView_ToolBar_Servise->isChecked());
        QVERIFY(!frame->picServise->isHidden());
        QVERIFY(frame->tlbMenuFile->Pressed(9));
        frame->tlbMenuFile->ClickButton(10);
        QVERIFY(frame->mnuView_ToolBar_Tegs->isChecked());
        QVERIFY(frame->tlbMenuFile->Pressed(10));
        // A key that no button has must pass through the handler without effect; the test is that
        // the call returns.
        frame->tlbMenuFile_ButtonClick(QStringLiteral("unknown"));
    }

    // Fixes the position and key of the ten buttons on each bar, since other tests address them by
    // number.
    void toolbarButtonKeysByPosition()
    {
        frmMain frame;
        // An empty entry marks a position that must have style 3 and no key. In the file list
        // these are positions 3, 6 and 8, in the action list 4 and 7.
        const QStringList file{"new", "open", "", "save", "saveall", "", "print", "", "servise", "tegs"};
        const QStringList action{"cut", "copy", "paste", "", "undo", "redo", "", "find", "findnext", "replace"};
        QCOMPARE(frame.tlbMenuFile->Count(), 10);
        QCOMPARE(frame.tlbMenuAction->Count(), 10);
        for (int i = 1; i <= 10; ++i) {
            QCOMPARE(frame.tlbMenuFile->Key(i), file.at(i - 1));
            QCOMPARE(frame.tlbMenuFile->Style(i) == 3, file.at(i - 1).isEmpty());
            QCOMPARE(frame.tlbMenuAction->Key(i), action.at(i - 1));
            QCOMPARE(frame.tlbMenuAction->Style(i) == 3, action.at(i - 1).isEmpty());
        }
        QCOMPARE(frame.tlbMenuFile->ToolTipText(1), QStringLiteral("Создать новый файл"));
        QCOMPARE(frame.tlbMenuFile->ToolTipText(10), QStringLiteral("Показать/скрыть панель кнопок"));
        QCOMPARE(frame.tlbMenuAction->ToolTipText(10), QStringLiteral("Заменить в тексте"));
        // The action row stands below the file row.
        QVERIFY(Top(frame.tlbMenuAction) >= Top(frame.tlbMenuFile) + Height(frame.tlbMenuFile));
    }

    // The two bars must be exactly as wide as their contents, so the buttons stay in one row
    // without spare space at the end.
    void standardToolbarsHoldTheirButtonsInOneRow()
    {
        auto frame = shownFrame(false);
        QVERIFY(frame);
        frame->mnuView_ToolBar_Standart_Click();
        QApplication::processEvents();
        for (ToolBar *bar : {frame->tlbMenuFile, frame->tlbMenuAction}) {
            // Starts from the fixed 60 twips and adds the measured width of every position: ten
            // positions of 300 twips would give a bar of 3060.
            int width = 60;
            for (int i = 1; i <= bar->Count(); ++i)
                width += bar->ButtonWidth(i);
            // As wide as 60 twips plus its buttons: one row, nothing wraps.
            QCOMPARE(Width(bar), width);
            // If the exact width needs the same height as a very large one, nothing wraps at the
            // exact width.
            QCOMPARE(bar->HeightForWidth(width), bar->HeightForWidth(100000));
            for (int i = 1; i <= bar->Count(); ++i) {
                // Button() can return null for a position, so such positions are skipped; the
                // others must share the top edge of the first button.
                if (QToolButton *b = bar->Button(i)) {
                    QCOMPARE(b->y(), bar->Button(1)->y());
                    QVERIFY(b->geometry().right() < bar->width());
                }
            }
        }
    }

    // Toggling the status bar also docks the tab strip again, according to tabsfiles_top. The
    // strip must hold its edge through such toggles and change it once the setting changes.
    void statusAndFilesKeepTheTabsAtTheTopWhenAsked()
    {
        programSettings().tabsfiles_top = true;
        auto frame = shownFrame(false);
        QVERIFY(frame);
        // Moves the strip to the top edge explicitly, so the commands below start from a known
        // position and are checked for keeping it.
        frame->DockFilesStrip(true);
        frame->mnuView_ToolBar_Files_Click();
        QCOMPARE(frame->FilesStripAlign(), 1);
        frame->mnuView_ToolBar_StatusBar_Click();
        QCOMPARE(frame->FilesStripAlign(), 1);
        frame->mnuView_ToolBar_StatusBar_Click();
        QCOMPARE(frame->FilesStripAlign(), 1);
        QCOMPARE(frame->tbsFiles->Placement(), 0);
        QApplication::processEvents();
        QVERIFY(!frame->picFiles->isHidden());
        // At the top the tab strip lies above the document area.
        const QPoint strip = frame->picFiles->mapTo(frame.get(), QPoint(0, 0));
        // The strip and the document area have different parents, so both origins are converted to
        // the frame's coordinates before their heights are compared.
        const QPoint area = frame->mdiArea->mapTo(frame.get(), QPoint(0, 0));
        QVERIFY(strip.y() < area.y());

        programSettings().tabsfiles_top = false;
        // Changing the setting moves nothing by itself. The next status bar command reads it and
        // docks the strip at the bottom, which gives alignment 2 and placement 1.
        frame->mnuView_ToolBar_StatusBar_Click();
        QCOMPARE(frame->FilesStripAlign(), 2);
        QCOMPARE(frame->tbsFiles->Placement(), 1);
        QApplication::processEvents();
        const QPoint below = frame->picFiles->mapTo(frame.get(), QPoint(0, 0));
        QVERIFY(below.y() > frame->mdiArea->mapTo(frame.get(), QPoint(0, 0)).y());
    }

    // With the tabs at the top, the top bar and the tab strip are two docks
    // of the top edge; the gap between them is as plain as the frame around
    // it, with no handle drawn on a separator that cannot be moved.
    void tabsAtTheTopHaveNoHandleAboveThem()
    {
        // Set before the frame is built and before the bar commands run, so that both docks end up
        // at the top edge.
        programSettings().tabsfiles_top = true;
        auto frame = shownFrame(false);
        QVERIFY(frame);
        frame->mnuView_ToolBar_Standart_Click();
        frame->mnuView_ToolBar_Files_Click();
        QApplication::processEvents();
        const auto *top = frame->findChild<QDockWidget *>(QStringLiteral("dockMain"));
        const auto *tabs = frame->findChild<QDockWidget *>(QStringLiteral("dockFiles"));
        QVERIFY(top && tabs && top->isVisible() && tabs->isVisible());
        // The rectangle between the two docks. QRect::bottom() is the last row inside, hence the +
        // 1: with the bar ending at row 99 and the tabs starting at 104, the gap begins at 100 and
        // is 4 rows high.
        const QRect gap(tabs->x(), top->geometry().bottom() + 1, tabs->width(),
                        tabs->y() - top->geometry().bottom() - 1);
        // An empty gap would leave the loops below with nothing to compare, and the test would
        // pass without having looked at a pixel.
        QVERIFY(!gap.isEmpty());
        const QImage drawn = frame->grab(gap).toImage();
        for (int y = 0; y < drawn.height(); ++y) {
            // Every pixel must match the corner pixel; a drawn handle would bring in at least one
            // other colour.
            for (int x = 0; x < drawn.width(); ++x)
                QCOMPARE(drawn.pixel(x, y), drawn.pixel(0, 0));
        }
    }

    // With no document there is nothing for the work panel to act on, so the command must leave
    // its mark unchecked instead of toggling it.
    void workPanelNeedsADocument()
    {
        frmMain frame;
        frame.mnuView_WorkPanel_Click();
        QVERIFY(!frame.mnuView_WorkPanel->isChecked());
    }

    // ---- Layout and splitters -------------------------------------------------

    void servicePanelLaysOutItsPanes()
    {
        // Checks how the controls of the panes stack against one another, reading positions back
        // instead of fixing numbers that depend on font and style.
        auto frame = shownFrame();
        QVERIFY(frame);
        QVERIFY(Height(frame->picServise) > 3000);
        // The strip reports its client area as fractions of a twip, so it is rounded first; the
        // panes themselves sit on whole pixels, which explains the tolerance of 15 below.
        const int L = qRound(frame->sstServise->ClientLeft());
        const int T = qRound(frame->sstServise->ClientTop());
        for (QWidget *pane : std::initializer_list<QWidget *>{frame->picServiseFile, frame->picServiseProject,
                                                              frame->picServiseScript, frame->picServisePhrase,
                                                              frame->picServiseColor}) {
            QVERIFY(qAbs(Left(pane) - L) <= 15);
            QVERIFY(qAbs(Top(pane) - T) <= 15);
            QVERIFY(Width(pane) > 0);
        }
        // The splitter bar at the tab strip's right edge.
        QCOMPARE(Left(frame->picSplServise), Left(frame->sstServise) + Width(frame->sstServise));
        // The file pane: the code-page combos at the bottom, the filter above.
        QVERIFY(!frame->cmbCode->isHidden());
        QVERIFY(!frame->cmbCode2->isHidden());
        QVERIFY(Top(frame->cmbCode2) > Top(frame->cmbCode));
        QVERIFY(Top(frame->cmbCode) > Top(frame->cmbFilter));
        QVERIFY(Top(frame->cmbFilter) >= Top(frame->lstDirFiles) + Height(frame->lstDirFiles));
        // Tree, splitter bar and file list must join without a gap, since dragging the bar moves
        // the tree's bottom and the list's top together.
        QCOMPARE(Top(frame->picSplFiles), Top(frame->trvDir) + Height(frame->trvDir));
        QCOMPARE(Top(frame->lstDirFiles), Top(frame->picSplFiles) + Height(frame->picSplFiles));
        // Without the code-page combos the filter goes to the bottom.
        programSettings().main_code1 = false;
        programSettings().main_code2 = false;
        // The two settings are plain values, so the pane takes them up when its resize handler
        // runs again.
        frame->picServiseFile_Resize();
        QVERIFY(frame->cmbCode->isHidden());
        QVERIFY(frame->cmbCode2->isHidden());
        QVERIFY(qAbs(Top(frame->cmbFilter) + Height(frame->cmbFilter) - Height(frame->picServiseFile)) <= 60);
        // The colour pane: the value label ends at the pane's bottom.
        frame->sstServise->Select(5);
        // The colour pane is built when first shown, so its tab is selected before its controls
        // are measured.
        frame->picServiseColor_Resize();
        QVERIFY(qAbs(Top(frame->lblServiseColor()) + Height(frame->lblServiseColor())
                     - ScaleHeight(frame->picServiseColor)) <= 120);
        // 700 twips are 46.67 pixels; rounded to 47 pixels this reads back as 705.
        QCOMPARE(Height(frame->picServiseColorSelect()), 705); // 700 twips, whole pixels
    }

    // The side-panel tabs at widths the splitter allows: every tab lies in
    // the strip and a click selects it; where the panel has room (its default
    // width and wider) every tab is as wide as a tab that shows its picture
    // and its whole caption. The panes start below the last row of tabs.
    void serviceTabsStayInViewAndReadable_data()
    {
        // The second column tells whether the panel is wide enough for full captions. At the
        // smallest width the tabs may be shortened but must still be in view and clickable.
        QTest::addColumn<int>("width"); // twips
        QTest::addColumn<bool>("whole");
        // 1500 twips is the least width that the splitter gives the panel, so this is the tightest
        // case a drag can produce.
        QTest::newRow("smallest") << 1500 << false;
        // The default is read from a fresh settings object, so the row follows the default if it
        // changes and keeps demanding readable captions there.
        QTest::newRow("default") << ProgramSettings{}.servise_width << true;
        QTest::newRow("wide") << 6000 << true;
    }
    void serviceTabsStayInViewAndReadable()
    {
        QFETCH(int, width);
        QFETCH(bool, whole);
        auto frame = shownFrame();
        QVERIFY(frame);
        // The X passed to the handler counts from the bar's own left edge. With the bar at 4000
        // and a wanted width of 1500, X is -2500, and the panel edge lands at 1500.
        frame->picSplServise_MouseMove(1, 0, width - Left(frame->picSplServise), 0);
        QApplication::processEvents();
        // Makes sure the drag gave the wanted width; the tab checks would otherwise judge some
        // other width.
        QCOMPARE(Width(frame->picServise), width);
        TabStrip *strip = frame->sstServise;
        QTabBar *bar = strip->tabBar();
        int bottom = 0;
        for (int i = 1; i <= strip->Count(); ++i) {
            const QRect tab = strip->TabRect(i);
            QVERIFY2(strip->rect().contains(tab), qPrintable(strip->Caption(i)));
            if (whole) {
                // A throw-away tab bar with the same icon, icon size and document mode measures
                // how wide a tab must be for its whole caption. Expanding is off so that the
                // single tab keeps its natural width.
                QTabBar wholeCaption;
                wholeCaption.setExpanding(false);
                wholeCaption.setDocumentMode(bar->documentMode());
                wholeCaption.setIconSize(bar->iconSize());
                wholeCaption.addTab(bar->tabIcon(i - 1), strip->Caption(i));
                QVERIFY2(tab.width() >= wholeCaption.tabRect(0).width(), qPrintable(strip->Caption(i)));
            }
            // TabRect() is in the strip's coordinates, while the click goes to the QTabBar inside
            // it, so the bar's own position is subtracted.
            QTest::mouseClick(bar, Qt::LeftButton, {}, tab.center() - bar->pos());
            QCOMPARE(strip->SelectedIndex(), i);
            // Keeps the lowest edge over all the tabs, as they may stand in several rows; + 1
            // turns the last row inside the tab into the first free one.
            bottom = qMax(bottom, tab.bottom() + 1);
        }
        QVERIFY(frame->picServiseFile->y() >= strip->y() + bottom);
    }

    // The project, phrase and colour panes have no controls until they are
    // first shown; then they are built, captioned, laid out, filled from the
    // loaded tables and wired as the other panes are.
    void panesBehindOtherTabsAreBuiltWhenFirstShown_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("keys"); // the tree's nodes, the second under the first
        QTest::newRow("project") << 2 << "Управление проектов" << QStringList{};
        // The expected keys are a letter and the item's index in its table. The phrase table below
        // starts with two blank items, so its first nodes are k2 and k3.
        QTest::newRow("phrase") << 4 << "Дерево автотекста" << QStringList{"k2", "k3"};
        // The colour table has a single blank item in front, so its nodes begin at c1.
        QTest::newRow("colour") << 5 << "Дерево цветов" << QStringList{"c1", "c2"};
    }
    // Shows one of the three panes and checks its controls, while the other two must stay unbuilt.
    void panesBehindOtherTabsAreBuiltWhenFirstShown()
    {
        QFETCH(int, tab);
        QFETCH(QString, caption);
        QFETCH(QStringList, keys);
        // The tables are filled before the frame exists, so the contents are ready whenever a pane
        // is built. In both tables a level 2 item follows a level 1 item and must become its
        // child.
        ProgramTables &t = programTables();
        t.PhraseItems = {TreeItem{}, TreeItem{}, {QString(), "Фразы", 1, true}, {"<b>..</b>", "Жирный", 2, false}};
        t.ColorItems = {TreeItem{}, {QString(), "Красные", 1, true}, {"#ff0000", "красный", 2, false}};
        auto frame = shownFrame();
        QVERIFY(frame);
        // What the start does with the trees builds nothing.
        mdlLoad::FillTreeAutoText();
        // Filling a tree whose pane is not built must neither fail nor build it, which the child
        // count of zero confirms for the three panes.
        mdlLoad::FillTreeColors();
        for (int lazy : {2, 4, 5})
            QVERIFY(lazyPane(*frame, lazy)->findChildren<QWidget *>().isEmpty());

        frame->sstServise->Select(tab);
        LazyPane *pane = lazyPane(*frame, tab);
        QVERIFY(pane->isVisible());
        // For tab 4, the panes of tabs 2 and 5 must still report that they are not built, so
        // showing one pane does not construct its neighbours.
        for (int lazy : {2, 4, 5})
            QCOMPARE(lazyPane(*frame, lazy)->IsBuilt(), lazy == tab);
        const BuiltPane built = builtPane(*frame, tab);
        QCOMPARE(built.caption->text(), caption);
        QVERIFY(built.caption->font().bold());
        QVERIFY(built.caption->isVisible() && built.tree->isVisible());
        QVERIFY(qAbs(Top(built.caption) - 40) <= 15);
        // The tree starts 40 twips below the caption, itself 40 below the pane's top. As 40 is not
        // a whole number of pixels, both checks allow one pixel.
        QVERIFY(qAbs(Top(built.tree) - (Top(built.caption) + Height(built.caption) + 40)) <= 15);
        QVERIFY(qAbs(Width(built.tree) - ScaleWidth(pane)) <= 15);
        // Ends the project row, which has no node tree to examine and whose expected key list is
        // empty.
        if (!built.nodes)
            return;
        QCOMPARE(built.nodes->NodeCount(), int(keys.size()));
        QCOMPARE(TreeView::NodeKey(built.nodes->Node(1)), keys.at(0));
        QCOMPARE(TreeView::NodeKey(built.nodes->Node(2)), keys.at(1));
        QCOMPARE(built.nodes->Node(2)->parent(), built.nodes->Node(1));
        QAction *shown = nullptr;
        // The hook receives the menu in place of an opened popup, which would otherwise wait for
        // the user. It keeps a reference to the local variable shown, so it must not outlive this
        // function.
        frmMain::popupMenuHook = [&shown](QAction *menu) { shown = menu; };
        emit built.nodes->MouseDown(2, 0, 0, 0);
        // Removed before the comparison, because a failing QCOMPARE returns at once and would
        // leave the hook pointing at a dead local.
        frmMain::popupMenuHook = nullptr;
        QCOMPARE(shown, built.popup);
    }

    // Panes built late, and in another order than their tabs', stand in the
    // focus chain where they would stand had they been built with the panel:
    // Tab, and the focus leaving a pane that hides, go the same way.
    void panesBuiltLateKeepTheirPlaceInTheFocusChain()
    {
        auto frame = shownFrame();
        QVERIFY(frame);
        // A plain line edit stands in for a document window, giving the chain a widget that must
        // come after the whole service panel.
        auto *document = new QLineEdit;
        frame->mdiArea->addSubWindow(document)->show();
        // Deliberately not in tab order: building colour first would leave its tree ahead of the
        // others if new widgets were just appended to the chain.
        for (int tab : {5, 2, 4})
            frame->sstServise->Select(tab);
        // The order follows the tabs: file list, project trees, script tree and text, phrases,
        // colours, and the document last.
        const QWidget *order[] = {frame->lstDirFiles, frame->trvProject()->trvPr, frame->trvProject()->trvRec,
                                  frame->trvScript, frame->txtServiseScript, frame->trvPhrase(),
                                  frame->trvColor(), document};
        int last = -1;
        for (const QWidget *w : order) {
            int at = 0;
            // Counts the steps from the frame to the widget. The focus chain is circular, so
            // arriving back at the frame ends the walk.
            for (QWidget *x = frame->nextInFocusChain(); x != frame.get() && x != w; x = x->nextInFocusChain())
                ++at;
            // The distances must grow strictly from one widget to the next; other widgets may
            // stand between them without harm.
            QVERIFY2(at > last, qPrintable(w->objectName()));
            last = at;
        }
    }

    void serviceWidthIsStoredOnlyOnceLoaded()
    {
        auto frame = shownFrame();
        QVERIFY(frame);
        // 1234 is not a multiple of 15 and so cannot be a measured width. If it is still there
        // after the resize, nothing was stored.
        programSettings().servise_width = 1234;
        frame->picServise_Resize();
        QCOMPARE(programSettings().servise_width, 1234);
        ProgramLoaded() = true;
        // The same call with the flag set now stores the width. During start-up the handler
        // therefore cannot overwrite the width read from the settings.
        frame->picServise_Resize();
        QCOMPARE(programSettings().servise_width, Width(frame->picServise));
    }

    // The panel's width is held between 1500 twips and the window's Width less 2250. Unlike the
    // file and script splitters, which ignore positions out of range, this one stops at the limit.
    void serviceSplitterLimits()
    {
        auto frame = shownFrame();
        QVERIFY(frame);
        ProgramLoaded() = true;
        // With a window Width of 15000 twips the limit is 12750, which keeps 2250 twips for the
        // documents.
        const int lim = frame->Width() - 2250;
        // Far to the left: stops at 1500.
        frame->picSplServise_MouseMove(1, 0, -100000, 0);
        QCOMPARE(Width(frame->picServise), 1500);
        // The bar lies inside the panel along its right edge, so its left is the panel width less
        // its own width.
        QCOMPARE(Left(frame->picSplServise), 1500 - Width(frame->picSplServise));
        // The stored width comes from picServise_Resize, so pending resize events are run before
        // the setting is read.
        QApplication::processEvents();
        QCOMPARE(programSettings().servise_width, 1500);
        // Far to the right: stops at the window's Width - 2250.
        frame->picSplServise_MouseMove(1, 0, 1000000, 0);
        QCOMPARE(Width(frame->picServise), lim);
        // In between: the bar's left plus X.
        frame->picSplServise_MouseMove(1, 0, 3000 - Left(frame->picSplServise), 0);
        // X is chosen so that the bar's left plus X is 3000, a value well inside the limits that
        // must be taken as it is.
        QCOMPARE(Width(frame->picServise), 3000);
        // Only the left button drags.
        frame->picSplServise_MouseMove(2, 0, 600, 0);
        QCOMPARE(Width(frame->picServise), 3000);
    }

    void serviceSplitterOnANarrowWindowDoesNothing()
    {
        auto frame = shownFrame();
        QVERIFY(frame);
        const int before = Width(frame->picServise);
        // Hides the panel again so that its own minimum width does not stop the window from
        // shrinking.
        frame->mnuView_ToolBar_Servise_Click();
        // An explicit minimum overrides the one that the layout derives from its contents, which
        // could be wider than the 140 pixels wanted here.
        frame->setMinimumSize(1, 1);
        frame->resize(140, 600); // 2100 twips
        QApplication::processEvents();
        // Window systems may refuse very small windows. The check reports the real width, so such
        // a refusal is not mistaken for a splitter fault.
        QVERIFY2(frame->Width() < 2250, qPrintable(QString::number(frame->Width())));
        frame->picSplServise_MouseMove(1, 0, 1000, 0);
        // At 2100 twips the upper limit would be -150, below the 1500 minimum. No valid width
        // exists, so the panel must keep the one it had.
        QCOMPARE(Width(frame->picServise), before);
    }

    // Tries positions just outside and just inside both ends of the range. A refused position must
    // leave the bar and the stored setting unchanged.
    void fileSplitterLimits()
    {
        auto frame = shownFrame();
        QVERIFY(frame);
        ProgramLoaded() = true;
        frame->picServiseFile_Resize();
        // Not a multiple of 15, so it cannot come from a bar on whole pixels; finding it unchanged
        // shows that a move was ignored.
        programSettings().servise_file = 4321;
        const int treeTop = Top(frame->trvDir);
        const int barTop = Top(frame->picSplFiles);
        // Once loaded, the limit is taken from the pane itself: the space between tree top and
        // filter, less the bar and 700 twips kept for the file list.
        const int lim = Top(frame->cmbFilter) - treeTop - Height(frame->picSplFiles) - 700;
        const int highest = treeTop + 700;
        const int lowest = Height(frame->cmbDrive) + lim;
        // Makes sure that the range is wide enough for the two ends to be tested apart.
        QVERIFY(lowest > highest + 60);

        // Above the tree's top + 700: ignored.
        frame->picSplFiles_MouseMove(1, 0, 1, highest - 15 - barTop);
        QCOMPARE(Top(frame->picSplFiles), barTop);
        QCOMPARE(programSettings().servise_file, 4321);
        // Below the limit: ignored, not clamped.
        frame->picSplFiles_MouseMove(1, 0, 1, lowest + 15 - barTop);
        QCOMPARE(Top(frame->picSplFiles), barTop);
        QCOMPARE(programSettings().servise_file, 4321);
        // Not the left button: nothing.
        frame->picSplFiles_MouseMove(2, 0, 1, highest - barTop);
        QCOMPARE(programSettings().servise_file, 4321);

        // At the upper limit (on a whole pixel): accepted.
        const int first = (highest + 14) / 15 * 15;
        // The lower end is rounded up to a whole pixel: 1039 + 14 is 1053, divided by 15 gives 70,
        // and 70 times 15 is 1050. Rounding down would give 1035, which is out of range.
        frame->picSplFiles_MouseMove(1, 0, 1, first - barTop);
        QCOMPARE(programSettings().servise_file, first);
        QCOMPARE(Top(frame->picSplFiles), first);
        // The tree ends where the bar begins, and the list takes what is left down to 20 twips
        // above the filter.
        QCOMPARE(Height(frame->trvDir), first - treeTop);
        QCOMPARE(Top(frame->lstDirFiles), first + Height(frame->picSplFiles));
        QVERIFY(qAbs(Height(frame->lstDirFiles)
                     - (Top(frame->cmbFilter) - first - Height(frame->picSplFiles) - 20)) <= 15);
        // At the lower limit: accepted.
        const int t = lowest - lowest % 15;
        // Y counts from the bar's current top. The previous drag moved the bar, so barTop can no
        // longer be used here.
        frame->picSplFiles_MouseMove(1, 0, 1, t - Top(frame->picSplFiles));
        QCOMPARE(programSettings().servise_file, t);
        QCOMPARE(Top(frame->picSplFiles), t);
    }

    // Before loading has finished, the range is measured from the window's height instead of the
    // pane's, so a stored position is not refused while the pane still has a provisional size.
    void fileSplitterBeforeLoadingMeasuresTheWindow()
    {
        auto frame = shownFrame();
        QVERIFY(frame);
        ProgramLoaded() = false;
        frame->picServiseFile_Resize();
        const int treeTop = Top(frame->trvDir);
        const int lim = qRound(frame->ScaleHeight() - 1050);
        const int lowest = Height(frame->cmbDrive) + lim;
        const int barTop = Top(frame->picSplFiles);
        // A value that no drag in this test produces; it must survive the first move, which goes
        // one pixel past the limit.
        programSettings().servise_file = 1;
        frame->picSplFiles_MouseMove(1, 0, 1, lowest + 15 - barTop);
        QCOMPARE(programSettings().servise_file, 1);
        // Within the window's height, the pane's own limit does not count yet.
        const int t = treeTop + 705 + 600;
        frame->picSplFiles_MouseMove(1, 0, 1, t - barTop);
        // The position is stored although the flag is false, unlike the panel width, which is
        // stored after loading only.
        QCOMPARE(programSettings().servise_file, t);
    }

    // A start on another tab of the service panel: the file pane is laid out
    // while hidden, so the stored splitter position is taken and holds when
    // the pane shows.
    void fileSplitterPlacedWhileThePaneIsHidden()
    {
        // Built by hand, since shownFrame() would show the panel on its first tab. Here tab 2 has
        // to be chosen before the panel appears.
        auto frame = std::make_unique<frmMain>();
        frame->sstServise->Select(2);
        frame->resize(1000, 720);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        frame->mnuView_ToolBar_Servise_Click();
        QApplication::processEvents();
        QVERIFY(!frame->picServiseFile->isVisible());
        ProgramLoaded() = true;
        const int treeTop = Top(frame->trvDir);
        // Integer division rounds down to a whole pixel, so the position can be compared exactly:
        // 3010 would become 3000.
        const int t = (treeTop + 2400) / 15 * 15;
        frame->picSplFiles_MouseMove(1, 0, 1, t - Top(frame->picSplFiles));
        QCOMPARE(programSettings().servise_file, t);

        // Showing the pane lays it out at its real size; the bar must stay at t and the tree and
        // the list must fit around it.
        frame->sstServise->Select(1);
        QApplication::processEvents();
        QVERIFY(frame->picServiseFile->isVisible());
        QCOMPARE(Top(frame->picSplFiles), t);
        QCOMPARE(Height(frame->trvDir), t - treeTop);
        QCOMPARE(Top(frame->lstDirFiles), t + Height(frame->picSplFiles));
        QVERIFY(Height(frame->lstDirFiles) >= 700);
    }

    // The same scheme as the file splitter, with 450 twips as the least height of the tree and of
    // the text box below it.
    void scriptSplitterLimits()
    {
        auto frame = shownFrame();
        QVERIFY(frame);
        ProgramLoaded() = true;
        frame->sstServise->Select(3);
        // The pane is laid out at its real size first, because the limits below are computed from
        // the tree, the bar and the pane as they stand.
        frame->picServiseScript_Resize();
        programSettings().servise_script = 777;
        const int treeTop = Top(frame->trvScript);
        const int barTop = Top(frame->picSplScript);
        // No filter stands below the text box, so the space is measured to the pane's inner bottom
        // edge.
        const int lim = ScaleHeight(frame->picServiseScript) - treeTop - Height(frame->picSplScript) - 450;
        const int highest = treeTop + 450;
        // The caption's height is added because the bar's position counts from the pane's top,
        // where the caption stands above the tree.
        const int lowest = Height(frame->lblServiseScriptCaption) + lim;
        QVERIFY(lowest > highest + 60);
        frame->picSplScript_MouseMove(1, 0, 1, highest - 15 - barTop);
        QCOMPARE(programSettings().servise_script, 777);
        QCOMPARE(Top(frame->picSplScript), barTop);
        frame->picSplScript_MouseMove(1, 0, 1, lowest + 15 - barTop);
        QCOMPARE(programSettings().servise_script, 777);
        const int first = (highest + 14) / 15 * 15;
        frame->picSplScript_MouseMove(1, 0, 1, first - barTop);
        QCOMPARE(programSettings().servise_script, first);
        QCOMPARE(Top(frame->picSplScript), first);
        QCOMPARE(Height(frame->trvScript), first - treeTop);
        // The text box begins directly under the bar, so tree, bar and text fill the pane without
        // a gap.
        QCOMPARE(Top(frame->txtServiseScript), first + Height(frame->picSplScript));
    }

    // Sends real mouse events instead of calling the handler, which also covers the conversion
    // from pixels to twips and the mapping of the buttons.
    void draggingTheBarWithTheMouse()
    {
        auto frame = shownFrame();
        QVERIFY(frame);
        ProgramLoaded() = true;
        frame->picServiseFile_Resize();
        const int barTop = Top(frame->picSplFiles);
        const int target = Top(frame->trvDir) + 1500;
        QTest::mousePress(frame->picSplFiles, Qt::LeftButton, {}, QPoint(5, 1));
        // For a move, Qt reports NoButton as the cause and the held button in the buttons field.
        // The event is built by hand so that the left button is certain to be in that field.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, ToPixels(target - barTop)),
                         frame->picSplFiles->mapToGlobal(QPointF(5, ToPixels(target - barTop))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame->picSplFiles, &move);
        QTest::mouseRelease(frame->picSplFiles, Qt::LeftButton);
        // The target passes through pixels on its way to the handler, so the stored value can be
        // off by up to one pixel.
        QVERIFY(qAbs(programSettings().servise_file - target) <= 15);
    }

    // Letting go of a splitter returns the focus to the work; with no document that means the
    // frame. The focus is put into the text box first so that the change can be seen.
    void releasingABarWithoutDocumentFocusesTheFrame()
    {
        auto frame = shownFrame();
        QVERIFY(frame);
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        frame->sstServise->Select(3);
        frame->txtServiseScript->setFocus();
        QCOMPARE(QApplication::focusWidget(), frame->txtServiseScript);
        frame->picSplScript_MouseUp(1, 0, 0, 0);
        QCOMPARE(QApplication::focusWidget(), frame.get());
    }

    // ---- Windows menu -----------------------------------------------------------

    void arrangeCommandsWithoutAnActiveDocument()
    {
        // Uses plain labels in sub-windows. They are not in the document table, so the frame has
        // no active document while there still are windows to arrange.
        auto frame = shownFrame(false);
        QVERIFY(frame);
        QList<QMdiSubWindow *> windows;
        for (int i = 0; i < 3; ++i) {
            QMdiSubWindow *w = frame->mdiArea->addSubWindow(new QLabel(QStringLiteral("doc %1").arg(i)));
            w->resize(200, 150);
            w->show();
            windows << w;
        }
        QApplication::processEvents();
        // The viewport is the space that the windows can fill, so the tiles are measured against
        // it and not against the area widget with its frame.
        const QRect area = frame->mdiArea->viewport()->rect();

        frame->mnuWindows_Horizontal_Click(); // one above the other
        // Follows the expected top edge down the stack. Heights are added up, not compared with
        // each other, because 500 pixels do not divide evenly among three windows.
        int y = area.top();
        for (QMdiSubWindow *w : windows) {
            QCOMPARE(w->geometry().left(), area.left());
            QCOMPARE(w->geometry().width(), area.width());
            QCOMPARE(w->geometry().top(), y);
            y += w->geometry().height();
        }
        // The running sum must land one past the last row, so the tiles cover the full height
        // without a gap or an overlap.
        QCOMPARE(y, area.bottom() + 1);

        frame->mnuWindows_Vertical_Click(); // side by side
        int x = area.left();
        for (QMdiSubWindow *w : windows) {
            QCOMPARE(w->geometry().top(), area.top());
            QCOMPARE(w->geometry().height(), area.height());
            QCOMPARE(w->geometry().left(), x);
            x += w->geometry().width();
        }
        QCOMPARE(x, area.right() + 1);

        frame->mnuWindows_Cascade_Click();
        QSet<int> lefts;
        for (QMdiSubWindow *w : windows)
            lefts << w->geometry().left();
        // Three different left edges show that the windows are staggered, without fixing the size
        // of the step, which depends on the style.
        QCOMPARE(lefts.size(), 3);

        // With no active document: Arrange, Maximise and Minimise do nothing.
        QList<QRect> before;
        // Remembers the cascade, so the four commands that follow can be shown to change nothing.
        for (QMdiSubWindow *w : windows)
            before << w->geometry();
        frame->mnuWindows_Arrange_Click();
        frame->mnuWindows_Max_Click();
        frame->mnuWindows_Min_Click();
        frame->mnuWindows_File_Click(3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(windows.at(i)->geometry(), before.at(i));
            QVERIFY(!windows.at(i)->isMinimized());
            QVERIFY(!windows.at(i)->isMaximized());
        }
    }

    void arrangeIconsLinesUpTheMinimised()
    {
        auto frame = shownFrame(false);
        QVERIFY(frame);
        QList<QMdiSubWindow *> windows;
        for (int i = 0; i < 3; ++i) {
            QMdiSubWindow *w = frame->mdiArea->addSubWindow(new QLabel(QStringLiteral("doc %1").arg(i)));
            w->show();
            windows << w;
        }
        windows[0]->showMinimized();
        windows[2]->showMinimized();
        QApplication::processEvents();
        // Called directly because mnuWindows_Arrange_Click() does nothing without an active
        // document. The argument 3 lines up the minimized windows.
        frame->Arrange(3);
        const QRect area = frame->mdiArea->viewport()->rect();
        QCOMPARE(windows[0]->geometry().bottom(), area.bottom());
        QCOMPARE(windows[2]->geometry().bottom(), area.bottom());
        QCOMPARE(windows[0]->geometry().left(), area.left());
        // The icons stand side by side from the left. Window 1 is not minimized, so window 2
        // follows window 0 without leaving a place for it.
        QCOMPARE(windows[2]->geometry().left(), windows[0]->geometry().right() + 1);
        // Tiling leaves the icons' row free and skips the minimised.
        frame->Arrange(1);
        QVERIFY(windows[1]->geometry().bottom() < windows[0]->geometry().top());
    }

    // A window reaching past the document area is reached with its scroll
    // bars: scrolled to their ends, the window's far corner is in view.
    void documentAreaScrollsToAWindowPastItsEdge()
    {
        auto frame = shownFrame(false);
        QVERIFY(frame);
        frame->resize(700, 500);
        QMdiArea *area = frame->mdiArea;
        QMdiSubWindow *w = area->addSubWindow(new QLabel(QStringLiteral("doc")));
        w->show();
        QApplication::processEvents();
        // Measured before the window grows, while no scroll bars take space, so the added 300 and
        // 200 pixels are certain to reach past both edges.
        const QSize room = area->viewport()->size();
        w->setGeometry(0, 0, room.width() + 300, room.height() + 200);
        QApplication::processEvents();
        // The bars may appear some time after the window is resized, so this check is repeated
        // until it holds or times out.
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QApplication::processEvents();
        // The window started at 0, 0 and moves as the area scrolls, so its far corner lies in the
        // viewport only if the scroll range covers the whole window.
        QVERIFY(area->viewport()->rect().contains(w->geometry().bottomRight()));
        // Back inside the area, the bars go.
        w->setGeometry(0, 0, 200, 150);
        // Hiding the bars may take further layout passes as well, so this check also waits.
        QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
    }

    // The tests above call the handlers directly. Here the actions are triggered, which fails if
    // an action is not connected or is connected to the other command.
    void theWindowsMenuCommandsAreWired()
    {
        auto frame = shownFrame(false);
        QVERIFY(frame);
        QMdiSubWindow *a = frame->mdiArea->addSubWindow(new QLabel("a"));
        QMdiSubWindow *b = frame->mdiArea->addSubWindow(new QLabel("b"));
        a->show();
        b->show();
        frame->mnuWindows_Vertical->trigger();
        // Side by side means equal tops and different lefts; the horizontal command gives the
        // reverse, so swapped connections would fail both pairs.
        QCOMPARE(a->geometry().top(), b->geometry().top());
        QVERIFY(a->geometry().left() != b->geometry().left());
        frame->mnuWindows_Horizontal->trigger();
        QCOMPARE(a->geometry().left(), b->geometry().left());
        QVERIFY(a->geometry().top() != b->geometry().top());
    }
};

// Creates the application and runs the private slots. shownFrame() and the pane helpers are
// declared under private, not as slots, so they are not run as tests.
QTEST_MAIN(TestFramePanels)
#include "tst_framepanels.moc"
