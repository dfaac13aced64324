/*
 * Exercises mdlLoad::CheckSettings, the pass that brings settings back into usable ranges. It
 * takes no arguments and works on the shared programSettings() and recentJournals() objects, so a
 * case changes those objects, runs the pass and reads the same fields again. init() rebuilds that
 * shared state, which is why the cases leave their values behind without cleaning up. Window sizes
 * are in twips, and where the screen decides the outcome the expected numbers are computed from
 * the screen at run time. The client area of the main window is supplied through a callback that a
 * case can replace.
 */
#include "core/ProgramSettings.h"
#include "core/RecentJournals.h"
#include "core/SettingsCheck.h"
#include "core/SettingsFile.h"
#include "platform/Twips.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

// Settings validation.
class TestSettingsCheck : public QObject
{
    Q_OBJECT

private:
    // Returns a reference to the shared object, so an assignment through s() is what CheckSettings
    // sees. Returning a copy would leave the check working on untouched values.
    static ProgramSettings &s() { return programSettings(); }
    static int screenW() { return Twips::screenWidth(); }
    static int screenH() { return Twips::screenHeight(); }
    static void useClientArea(double width, double height)
    {
        // The sizes are captured by value because the callback is kept and called later by
        // CheckSettings, after this function has returned. Captured references would dangle by
        // then.
        mdlLoad::SetMainClientAreaSource([width, height] { return QSizeF(width, height); });
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so a row never
    // sees what the previous one left behind.
    void init()
    {
        // The fresh object comes before SetDefaultSettings so that a field which that call might
        // leave alone cannot carry a value over from the previous case.
        programSettings() = ProgramSettings{};
        recentJournals() = RecentJournals{};
        mdlLoad::SetDefaultSettings();
        // Dropping the source makes the check use the screen size in place of a client area, until
        // a case calls useClientArea.
        mdlLoad::SetMainClientAreaSource(nullptr);
    }

    // The default tester window is 8750 by 6000 twips and is centred. On a smaller screen its
    // default left or top edge would be negative, the check would move it to 0, and
    // defaultsPassUnchanged would fail for a reason that has nothing to do with the rules.
    void screenIsKnown()
    {
        QVERIFY(screenW() > 8750);
        QVERIFY(screenH() > 6000);
    }

    void defaultsPassUnchanged()
    {
        // a client area large enough for the default service panel
        useClientArea(screenW() - 120, screenH() - 900);
        // A full copy, taken before the check because the check changes the shared object in
        // place. The tightest fit is servise_script: its default of 6750 must not exceed the
        // client height minus 675, so the height set above has to be at least 7425 twips.
        const ProgramSettings before = programSettings();
        mdlLoad::CheckSettings();
        QCOMPARE(s().form_left, before.form_left);
        QCOMPARE(s().form_width, before.form_width);
        QCOMPARE(s().form_maxsize, before.form_maxsize);
        QCOMPARE(s().servise_width, before.servise_width);
        QCOMPARE(s().servise_file, before.servise_file);
        QCOMPARE(s().servise_script, before.servise_script);
        QCOMPARE(s().filename_max, before.filename_max);
        QCOMPARE(s().color_pink, before.color_pink);
        QCOMPARE(s().tester_left, before.tester_left);
        // Compared with a literal because 1 is also what a stored 2 turns into for this field, as
        // a row of numbers_data shows. new_dialog and open_dialog keep a 2.
        QCOMPARE(s().save_dialog, 1);
    }

    // Three passes over the same journals: no flag set, then the flag for files, then the one for
    // projects as well. The middle pass proves that the file flag leaves the project journal
    // alone.
    void journalsEmptiedOnRequest()
    {
        auto &j = recentJournals();
        j.RecentFiles.append(RecentEntry{QStringLiteral("a.txt"), QStringLiteral("/x/")});
        j.RecentProjects.append(RecentEntry{QStringLiteral("p.xml"), QStringLiteral("/x/")});
        mdlLoad::CheckSettings();
        // Two entries and not one, because each journal already holds an entry at index 0 before
        // the case appends its own. Real entries start at index 1.
        QCOMPARE(j.RecentFiles.size(), 2);
        QCOMPARE(j.RecentProjects.size(), 2);

        s().magazine_clear_start = true;
        mdlLoad::CheckSettings();
        QCOMPARE(j.RecentFiles.size(), 1);
        // Emptying a journal leaves the entry at index 0 with an empty path, so the list never
        // drops to size 0 here and indexes keep their meaning.
        QCOMPARE(j.RecentFiles.at(0).path(), QString());
        QCOMPARE(j.RecentProjects.size(), 2);

        s().magazinepr_clear_start = true;
        mdlLoad::CheckSettings();
        QCOMPARE(j.RecentProjects.size(), 1);
    }

    void clearStartAfterReadingTheFile()
    {
        // the file's lines are read first, then the check empties the journal
        QTemporaryDir dir;
        // The folder and the file in it disappear when dir goes out of scope, so the path is valid
        // only inside this case.
        const QString path = dir.filePath(QStringLiteral("settings.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The journal line stands before the flag that clears it. The size of 2 after loading
        // shows that LoadSettings only records the flag and that the clearing is left to
        // CheckSettings, so the two must run in that order.
        file.write("[open_file]\r\nfile=/a/b.txt\r\n[setting_common]\r\nmagazine_clear_start=True");
        // Closing flushes the buffered bytes. LoadSettings opens the file by its path and could
        // otherwise find it empty.
        file.close();
        mdlLoad::LoadSettings(path);
        QCOMPARE(recentJournals().RecentFiles.size(), 2);
        mdlLoad::CheckSettings();
        QCOMPARE(recentJournals().RecentFiles.size(), 1);
    }

    // Two kinds of repair are covered. Some fields are clamped to the nearest bound, others fall
    // back to one fixed value whichever side they miss. The rows sit on the bounds and just
    // outside them, so moving a limit by one shows up in several fields.
    void numbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("new_file -1") << "new_file" << -1 << 0;
        QTest::newRow("new_file 0") << "new_file" << 0 << 0;
        QTest::newRow("new_file 99") << "new_file" << 99 << 99;
        QTest::newRow("advice_now -5") << "advice_now" << -5 << 0;
        // Clamped to 0..100: 250 becomes 100 and -3 becomes 0, while 100 itself is still allowed.
        QTest::newRow("max_magazine 250") << "max_magazine" << 250 << 100;
        QTest::newRow("max_magazine -3") << "max_magazine" << -3 << 0;
        QTest::newRow("max_magazine 100") << "max_magazine" << 100 << 100;
        QTest::newRow("max_magazinepr 250") << "max_magazinepr" << 250 << 100;
        QTest::newRow("max_magazinepr -3") << "max_magazinepr" << -3 << 0;
        // Outside 1..3 the value becomes 2. Clamping would give 1 for 0 and 3 for 4, so these two
        // rows tell the two kinds of repair apart.
        QTest::newRow("save_code 0") << "save_code" << 0 << 2;
        QTest::newRow("save_code 4") << "save_code" << 4 << 2;
        QTest::newRow("save_code 3") << "save_code" << 3 << 3;
        QTest::newRow("save_code 1") << "save_code" << 1 << 1;
        QTest::newRow("code_maxlen 2999") << "code_maxlen" << 2999 << 3000;
        QTest::newRow("code_maxlen 100001") << "code_maxlen" << 100001 << 100000;
        QTest::newRow("code_maxlen 50000") << "code_maxlen" << 50000 << 50000;
        QTest::newRow("rec_structure 3") << "rec_structure" << 3 << 2;
        QTest::newRow("rec_structure 0") << "rec_structure" << 0 << 0;
        // A negative value goes to 2, not to the nearer bound 0, because this field also falls
        // back to a fixed value.
        QTest::newRow("rec_structure -1") << "rec_structure" << -1 << 2;
        QTest::newRow("new_dialog 0") << "new_dialog" << 0 << 1;
        QTest::newRow("new_dialog 2") << "new_dialog" << 2 << 2;
        QTest::newRow("new_dialog 3") << "new_dialog" << 3 << 1;
        QTest::newRow("open_dialog 3") << "open_dialog" << 3 << 1;
        QTest::newRow("open_dialog 2") << "open_dialog" << 2 << 2;
        QTest::newRow("save_dialog 2") << "save_dialog" << 2 << 1;
        QTest::newRow("panel_buttons 0") << "panel_buttons" << 0 << 1;
        QTest::newRow("panel_buttons 40") << "panel_buttons" << 40 << 40;
        QTest::newRow("panel_servis 6") << "panel_servis" << 6 << 1;
        QTest::newRow("panel_servis 0") << "panel_servis" << 0 << 1;
        QTest::newRow("panel_servis 5") << "panel_servis" << 5 << 5;
        QTest::newRow("magazine_name -1") << "magazine_name" << -1 << 0;
        // The limit is in twips: 7500 is 500 pixels of 15 twips. One twip more is already cut
        // back.
        QTest::newRow("magazine_name 7501") << "magazine_name" << 7501 << 7500;
        QTest::newRow("magazine_name 7500") << "magazine_name" << 7500 << 7500;
        QTest::newRow("magazine_path 9000") << "magazine_path" << 9000 << 7500;
        QTest::newRow("magazine_path -30") << "magazine_path" << -30 << 0;
    }
    void numbers()
    {
        QFETCH(QString, name);
        QFETCH(int, value);
        QFETCH(int, expected);
        // Pointers to members let one test body reach a field by the name in the data row. A new
        // row for another field needs an entry here too.
        const QHash<QString, int ProgramSettings::*> members{
            {"new_file", &ProgramSettings::new_file},
            {"advice_now", &ProgramSettings::advice_now},
            {"max_magazine", &ProgramSettings::max_magazine},
            {"max_magazinepr", &ProgramSettings::max_magazinepr},
            {"save_code", &ProgramSettings::save_code},
            {"code_maxlen", &ProgramSettings::code_maxlen},
            {"rec_structure", &ProgramSettings::rec_structure},
            {"new_dialog", &ProgramSettings::new_dialog},
            {"open_dialog", &ProgramSettings::open_dialog},
            {"save_dialog", &ProgramSettings::save_dialog},
            {"panel_buttons", &ProgramSettings::panel_buttons},
            {"panel_servis", &ProgramSettings::panel_servis},
            {"magazine_name", &ProgramSettings::magazine_name},
            {"magazine_path", &ProgramSettings::magazine_path},
        };
        // value() on a missing key would return a null member pointer, and using that is undefined
        // behaviour. QVERIFY leaves the function first, so a misspelt row name is reported as a
        // failure.
        QVERIFY(members.contains(name));
        s().*members.value(name) = value;
        mdlLoad::CheckSettings();
        QCOMPARE(s().*members.value(name), expected);
    }

    // Words from a fixed set are compared with case, and anything else falls back to one default.
    // Numbers kept as text are limited when they are numbers and left as they are when they are
    // not.
    void texts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("typeview_open icons") << "typeview_open" << "icons" << "icons";
        QTest::newRow("typeview_open small") << "typeview_open" << "small" << "small";
        // The accepted word is spelt "detals". The usual spelling "details" is unknown to the
        // check and becomes "list", so correcting the word in one place would lose the user's
        // choice.
        QTest::newRow("typeview_open detals") << "typeview_open" << "detals" << "detals";
        QTest::newRow("typeview_open Icons") << "typeview_open" << "Icons" << "list";
        QTest::newRow("typeview_open details") << "typeview_open" << "details" << "list";
        QTest::newRow("typeview_save empty") << "typeview_save" << "" << "list";
        QTest::newRow("typeview_save small") << "typeview_save" << "small" << "small";
        // A colour passes when it has six hex digits with at most one # in front, and it then
        // keeps its spelling, including upper case. "##12345" has the right length of seven but
        // fails because its second character is not a digit.
        QTest::newRow("color ok") << "color_pink" << "#12ab9F" << "#12ab9F";
        QTest::newRow("color without #") << "color_pink" << "00ff7f" << "00ff7f";
        QTest::newRow("color short") << "color_pink" << "#fff" << "#ffffff";
        QTest::newRow("color bad digit") << "color_pink" << "#12345g" << "#ffffff";
        QTest::newRow("color too long") << "color_pink" << "#1234567" << "#ffffff";
        QTest::newRow("color word") << "color_pink" << "white" << "#ffffff";
        QTest::newRow("color empty") << "color_pink" << "" << "#ffffff";
        QTest::newRow("color two #") << "color_pink" << "##12345" << "#ffffff";
        QTest::newRow("typesave autosave") << "typesave_close" << "autosave" << "autosave";
        QTest::newRow("typesave nothing") << "typesave_close" << "nothing" << "nothing";
        QTest::newRow("typesave Autosave") << "typesave_close" << "Autosave" << "confirm";
        QTest::newRow("typesave other") << "typesave_close" << "ask" << "confirm";
        QTest::newRow("name_newproject empty") << "name_newproject" << "" << "project.xml";
        QTest::newRow("name_newproject kept") << "name_newproject" << "site.xml" << "site.xml";
        // Limited to 5..100 although the field is a string: "3" becomes "5" and "500" becomes
        // "100". "many" is not a number and stays.
        QTest::newRow("filename_max 3") << "filename_max" << "3" << "5";
        QTest::newRow("filename_max 500") << "filename_max" << "500" << "100";
        QTest::newRow("filename_max 100") << "filename_max" << "100" << "100";
        QTest::newRow("filename_max 5") << "filename_max" << "5" << "5";
        QTest::newRow("filename_max -8") << "filename_max" << "-8" << "5";
        QTest::newRow("filename_max word") << "filename_max" << "many" << "many";
        QTest::newRow("filter_main -1") << "filter_main" << "-1" << "0";
        QTest::newRow("filter_main 3") << "filter_main" << "3" << "3";
        QTest::newRow("code1_main -2") << "code1_main" << "-2" << "0";
        QTest::newRow("code2_main -3") << "code2_main" << "-3" << "0";
        QTest::newRow("code2_main word") << "code2_main" << "x" << "x";
    }
    void texts()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // A separate table from the one in numbers(), because a pointer to a QString member and a
        // pointer to an int member are different types.
        const QHash<QString, QString ProgramSettings::*> members{
            {"typeview_open", &ProgramSettings::typeview_open},
            {"typeview_save", &ProgramSettings::typeview_save},
            {"color_pink", &ProgramSettings::color_pink},
            {"typesave_close", &ProgramSettings::typesave_close},
            {"name_newproject", &ProgramSettings::name_newproject},
            {"filename_max", &ProgramSettings::filename_max},
            {"filter_main", &ProgramSettings::filter_main},
            {"code1_main", &ProgramSettings::code1_main},
            {"code2_main", &ProgramSettings::code2_main},
        };
        QVERIFY(members.contains(name));
        s().*members.value(name) = value;
        mdlLoad::CheckSettings();
        QCOMPARE(s().*members.value(name), expected);
    }

    // A negative edge is simply moved to 0. The size is kept and the window is not maximised,
    // unlike the case where an edge lies too far right or down.
    void mainWindowNegativeEdges()
    {
        s().form_maxsize = false;
        s().form_left = -100;
        s().form_top = -1;
        s().form_width = 6000;
        s().form_height = 5000;
        mdlLoad::CheckSettings();
        QCOMPARE(s().form_left, 0);
        QCOMPARE(s().form_top, 0);
        QCOMPARE(s().form_width, 6000);
        QCOMPARE(s().form_height, 5000);
        QCOMPARE(s().form_maxsize, false);
    }

    // A width or height of zero or less is replaced by that of the screen. The result is exactly
    // as large as the screen, which does not count as larger, so form_maxsize stays false.
    void mainWindowEmptySize()
    {
        s().form_maxsize = false;
        s().form_width = 0;
        s().form_height = -30;
        mdlLoad::CheckSettings();
        QCOMPARE(s().form_width, screenW());
        QCOMPARE(s().form_height, screenH());
        QCOMPARE(s().form_maxsize, false);
    }

    // The window's left and top edges are compared with the screen's width
    // and height, not with the window's own; a frame wider or taller than the
    // screen is maximised as well.
    void mainWindowLeftAgainstTheScreen_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("reset");
        QTest::newRow("far from the right edge") << 1000 << 6000 << false;
        // The limit is the screen width minus 300: one twip less is kept, the limit itself is
        // reset. With a width of 3000 most of this window lies outside the screen, and that alone
        // is no reason to move it.
        QTest::newRow("300 more than a window's width from the screen edge")
            << screenW() - 301 << 3000 << false;
        // 5800 is above 6000 - 300 = 5700, so a comparison with the window's own width would reset
        // it. It is still below the screen limit, which is at least 8451 given the width
        // screenIsKnown demands.
        QTest::newRow("left beyond its own width minus 300, on the screen")
            << 5800 << 6000 << false;
        QTest::newRow("left beyond its own width, on the screen") << 7000 << 6000 << false;
        QTest::newRow("screen width minus 300") << screenW() - 300 << 3000 << true;
        QTest::newRow("within 300 of the screen's right edge") << screenW() - 150 << 3000 << true;
        QTest::newRow("beyond the screen") << screenW() + 5000 << 3000 << true;
        QTest::newRow("as wide as the screen") << 0 << screenW() << false;
        // One pixel is 15 twips, so this is the smallest excess that a size stored in whole pixels
        // can have.
        QTest::newRow("a pixel wider than the screen") << 0 << screenW() + 15 << true;
        QTest::newRow("wider than the screen, far from its edge") << 1000 << screenW() + 6000 << true;
    }
    void mainWindowLeftAgainstTheScreen()
    {
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(bool, reset);
        s().form_maxsize = false;
        s().form_left = left;
        s().form_top = 100;
        s().form_width = width;
        s().form_height = 4000;
        mdlLoad::CheckSettings();
        // A reset changes three fields together: the edge goes to 0, the width to that of the
        // screen, and the window is marked maximised. The top and height checked below must not
        // follow, since each direction is judged on its own.
        QCOMPARE(s().form_left, reset ? 0 : left);
        QCOMPARE(s().form_width, reset ? screenW() : width);
        QCOMPARE(s().form_maxsize, reset);
        QCOMPARE(s().form_top, 100);
        QCOMPARE(s().form_height, 4000);
    }

    void mainWindowTopAgainstTheScreen_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("reset");
        QTest::newRow("far from the bottom") << 500 << 4000 << false;
        QTest::newRow("top beyond its own height minus 300, on the screen")
            << 3900 << 4000 << false;
        QTest::newRow("screen height minus 301") << screenH() - 301 << 2000 << false;
        QTest::newRow("screen height minus 300") << screenH() - 300 << 2000 << true;
        QTest::newRow("beyond the screen") << screenH() + 1 << 2000 << true;
        QTest::newRow("as tall as the screen") << 0 << screenH() << false;
        QTest::newRow("a pixel taller than the screen") << 0 << screenH() + 15 << true;
        QTest::newRow("taller than the screen, far from its edge") << 500 << screenH() + 4500 << true;
    }
    // Mirrors the test for the left edge. The horizontal values are well inside the screen, so
    // form_maxsize can only be set by the vertical rule.
    void mainWindowTopAgainstTheScreen()
    {
        QFETCH(int, top);
        QFETCH(int, height);
        QFETCH(bool, reset);
        s().form_maxsize = false;
        s().form_left = 200;
        s().form_top = top;
        s().form_width = 6000;
        s().form_height = height;
        mdlLoad::CheckSettings();
        QCOMPARE(s().form_top, reset ? 0 : top);
        QCOMPARE(s().form_height, reset ? screenH() : height);
        QCOMPARE(s().form_maxsize, reset);
        QCOMPARE(s().form_left, 200);
        QCOMPARE(s().form_width, 6000);
    }

    // An already maximised window keeps its stored left edge when that edge is on the screen. The
    // check does not zero the rectangle; that happens only when the settings are written.
    void maximisedStaysMaximised()
    {
        s().form_maxsize = true;
        s().form_left = 300;
        s().form_width = 6000;
        mdlLoad::CheckSettings();
        QCOMPARE(s().form_maxsize, true);
        QCOMPARE(s().form_left, 300);
    }

    // The allowed range is 2250 up to the inner width minus 2250, and the upper bound is applied
    // last. In 3000 the value 1000 is first raised to 2250 and then cut to 3000 - 2250 = 750.
    void servicePanelWidth_data()
    {
        QTest::addColumn<double>("inner");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("3000 in 4000 becomes 1750") << 4000.0 << 3000 << 1750;
        QTest::newRow("below 2250 raised") << 20000.0 << 1000 << 2250;
        QTest::newRow("fits") << 20000.0 << 3000 << 3000;
        QTest::newRow("exactly inner minus 2250") << 8000.0 << 5750 << 5750;
        // 8000.6 - 2250 is 5750.6 and gives 5751, so the bound is rounded and not cut.
        QTest::newRow("fractional bound rounds") << 8000.6 << 9000 << 5751;
        QTest::newRow("upper bound wins when small") << 3000.0 << 1000 << 750;
    }
    void servicePanelWidth()
    {
        QFETCH(double, inner);
        QFETCH(int, value);
        QFETCH(int, expected);
        // The generous height keeps the splitter rules out of the way, so only the width decides
        // here.
        useClientArea(inner, 20000);
        s().servise_width = value;
        mdlLoad::CheckSettings();
        QCOMPARE(s().servise_width, expected);
    }

    // servise_file has the range 700 to the inner height minus 1050, servise_script 450 to the
    // inner height minus 675. As with the panel width, the upper bound wins.
    void splitters_data()
    {
        QTest::addColumn<double>("inner");
        QTest::addColumn<int>("file");
        QTest::addColumn<int>("script");
        QTest::addColumn<int>("fileExpected");
        QTest::addColumn<int>("scriptExpected");
        QTest::newRow("fit") << 9000.0 << 3150 << 6750 << 3150 << 6750;
        QTest::newRow("below the lower bounds") << 9000.0 << 100 << 100 << 700 << 450;
        QTest::newRow("above the upper bounds") << 6000.0 << 5500 << 5500 << 4950 << 5325;
        // 100 is raised to 700 and then cut to 1000 - 1050 = -50; the other goes from 100 to 450
        // and then to 1000 - 675 = 325. The negative result is not raised again.
        QTest::newRow("tiny window") << 1000.0 << 100 << 100 << -50 << 325;
    }
    void splitters()
    {
        QFETCH(double, inner);
        QFETCH(int, file);
        QFETCH(int, script);
        QFETCH(int, fileExpected);
        QFETCH(int, scriptExpected);
        useClientArea(20000, inner);
        s().servise_file = file;
        s().servise_script = script;
        mdlLoad::CheckSettings();
        QCOMPARE(s().servise_file, fileExpected);
        QCOMPARE(s().servise_script, scriptExpected);
    }

    void withoutMainWindowTheScreenStandsIn()
    {
        // A million twips is far wider and taller than a usual screen, so all three values end at
        // their upper bounds, and the bounds reveal which size was used.
        s().servise_width = 1000000;
        s().servise_file = 1000000;
        s().servise_script = 1000000;
        mdlLoad::CheckSettings();
        QCOMPARE(s().servise_width, screenW() - 2250);
        QCOMPARE(s().servise_file, screenH() - 1050);
        QCOMPARE(s().servise_script, screenH() - 675);
    }

    void dialogValuesNotNegative()
    {
        int ProgramSettings::*const members[] = {
            &ProgramSettings::filenew_left,   &ProgramSettings::filenew_top,
            &ProgramSettings::filenew_width,  &ProgramSettings::filenew_height,
            &ProgramSettings::fileopen_left,  &ProgramSettings::fileopen_top,
            &ProgramSettings::fileopen_width, &ProgramSettings::fileopen_height,
            &ProgramSettings::filesave_left,  &ProgramSettings::filesave_top,
            &ProgramSettings::filesave_width, &ProgramSettings::filesave_height,
            &ProgramSettings::advice_left,    &ProgramSettings::advice_top,
            &ProgramSettings::advice_width,   &ProgramSettings::advice_height,
            &ProgramSettings::code_left,      &ProgramSettings::code_top,
            &ProgramSettings::code_width,     &ProgramSettings::code_height,
            &ProgramSettings::tester_left,    &ProgramSettings::tester_top,
            &ProgramSettings::tester_width,   &ProgramSettings::tester_height};
        int i = 0;
        // i is already incremented when the value is computed, because the condition is evaluated
        // first. The values run 15, -30, 45, -60 and so on, so with this order of members left and
        // width are positive and top and height negative.
        for (auto member : members)
            s().*member = (i++ % 2) ? -(i * 15) : i * 15;
        mdlLoad::CheckSettings();
        i = 0;
        for (auto member : members) {
            // Steps i in the same way as the filling loop, so each member is matched with its own
            // number. Since the numbers all differ, a value that landed in the wrong field would
            // be noticed.
            const int expected = (i++ % 2) ? 0 : i * 15;
            QCOMPARE(s().*member, expected);
        }
    }

    void leavesUnrelatedSettingsAlone()
    {
        s().path_open = QStringLiteral("/x/");
        // An empty tag is a valid choice and stays empty, whereas an empty name_newproject is
        // replaced by a default.
        s().pastecolor_tag = QString();
        s().new_file = 12;
        mdlLoad::CheckSettings();
        QCOMPARE(s().path_open, QStringLiteral("/x/"));
        QCOMPARE(s().pastecolor_tag, QString());
        QCOMPARE(s().new_file, 12);
    }
};

// QTEST_MAIN creates the application object before the tests run, which the screen size depends
// on. The .moc include must follow because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestSettingsCheck)
#include "tst_settingscheck.moc"
