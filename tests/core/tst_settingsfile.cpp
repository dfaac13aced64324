/*
 * Exercises the reader mdlLoad::LoadSettings and the writer mdlExit::WriteSettingsFile on
 * services/settings.ini. The usual path is text to file with load(), file to the shared
 * programSettings() and recentJournals() objects, and back to text with saveAndRead(). The file
 * holds positions in pixels and the objects hold twips, 15 to a pixel. The writer converts the
 * shared fields in place, so positions have to be checked before saving or after loading again.
 * init() resets the objects and deletes the file, so a case that loads at once sees the
 * missing-file behaviour.
 */
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/RecentJournals.h"
#include "core/SettingsFile.h"
#include "platform/Twips.h"

#include "TempProgramFolder.h"

#include <QFile>
#include <QStringList>
#include <QTest>


// The settings file settings.ini.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole test object, so a settings file stays there from case to case
    // unless init() removes it.
    TempProgramFolder m_folder{false};

    QString settingsPath() const { return programPaths().file_settings; }
    void writeSettings(const QString &text) const
    {
        // The name is relative to m_folder while LoadSettings gets settingsPath(). Both must lead
        // to the same file, or the cases would write one file and read another.
        m_folder.writeAnsi(QStringLiteral("services/settings.ini"), text);
    }
    QString readSettings() const { return m_folder.readAnsi(QStringLiteral("services/settings.ini")); }
    // Replaces the whole file and reads it. Loading starts from the defaults, so a second load()
    // in the same case does not build on the first: a key absent from the new text is back at its
    // default.
    void load(const QString &text) const
    {
        writeSettings(text);
        mdlLoad::LoadSettings(settingsPath());
    }
    // Besides returning the text, this leaves the position fields of the shared settings in
    // pixels. Compare twips before calling it, or load the file again first.
    QString saveAndRead() const
    {
        mdlExit::WriteSettingsFile(settingsPath());
        return readSettings();
    }
    // Splits at CR LF only, so a lone CR or LF would stay inside a line.
    static QStringList linesOf(const QString &text) { return text.split(QStringLiteral("\r\n")); }
    // Integer division drops the remainder, as the writer does: 29 twips give 1 pixel. Rounding
    // here would make the expected text differ for some screen sizes.
    static int px(int twips) { return twips / Twips::kPerPixel; }

    static ProgramSettings &s() { return programSettings(); }
    static QVector<RecentEntry> &files() { return recentJournals().RecentFiles; }
    static QVector<RecentEntry> &projects() { return recentJournals().RecentProjects; }

    // The file that the writer makes from the defaults, on this screen.
    static QString defaultFileText()
    {
        const int left = (Twips::screenWidth() - 6750) / 2;
        const int top = (Twips::screenHeight() - 5000) / 2;
        // By default the main window is maximised, so its rectangle appears as four zeros even
        // though the fields in memory hold the screen size. Other values are the defaults in
        // pixels, for example servise_width 2850 / 15 = 190.
        QStringList position{QStringLiteral("[position]"),
                             QStringLiteral("new_dialog=1"),
                             QStringLiteral("open_dialog=1"),
                             QStringLiteral("save_dialog=1"),
                             QStringLiteral("panel_buttons=1"),
                             QStringLiteral("panel_servis=1"),
                             QStringLiteral("magazine_name=150"),
                             QStringLiteral("magazine_path=258"),
                             QStringLiteral("filter_main=0"),
                             QStringLiteral("code1_main=0"),
                             QStringLiteral("code2_main=0"),
                             QStringLiteral("edit_maxform=False"),
                             QStringLiteral("form_maxsize=True"),
                             QStringLiteral("form_left=0"),
                             QStringLiteral("form_top=0"),
                             QStringLiteral("form_width=0"),
                             QStringLiteral("form_height=0"),
                             QStringLiteral("servise_width=190"),
                             QStringLiteral("servise_file=210"),
                             QStringLiteral("servise_script=450")};
        // Five dialogs share one default rectangle of 6750 by 5000 twips, written as 450 by 333
        // pixels. 5000 / 15 is 333.33, so the height loses 5 twips once it has been through the
        // file.
        for (const char *window : {"filenew", "fileopen", "filesave", "advice", "code"}) {
            const QString w = QLatin1String(window);
            position << w + QStringLiteral("_left=") + QString::number(px(left))
                     << w + QStringLiteral("_top=") + QString::number(px(top))
                     << w + QStringLiteral("_width=450") << w + QStringLiteral("_height=333");
        }
        position << QStringLiteral("tester_left=") + QString::number(px(left - 1000))
                 << QStringLiteral("tester_top=") + QString::number(px(top - 500))
                 << QStringLiteral("tester_width=583") << QStringLiteral("tester_height=400");

        // The first two parts are section lines alone because the journals are empty. The entry at
        // index 0 that each journal always has here is never written.
        const QStringList parts{
            QStringLiteral("[open_file]"),
            QStringLiteral("[open_project]"),
            QStringLiteral("[start_program]\r\nfile_creat=True\r\ndialog_new=False\r\n"
                           "dialog_open=False\r\ndialog_advice=False\r\nnew_file=1\r\n"
                           "advice_now=0"),
            QStringLiteral("[setting_common]\r\ndialogopen_standard=True\r\n"
                           "dialogsave_standard=True\r\npath_open=\r\npath_save=\r\n"
                           "path_os_equal=False\r\ntypeview_open=list\r\ntypeview_save=list\r\n"
                           "max_magazine=10\r\nmax_magazinepr=5\r\nmagazine_clear_start=False\r\n"
                           "main_code1=True\r\nmain_code2=True\r\nsave_f2=True\r\n"
                           "status_fullpath=True\r\ntabsfiles_top=False\r\nprint_setup=True\r\n"
                           "open_update=False\r\nsave_update=False"),
            QStringLiteral("[setting_edit]\r\nview_space=False\r\nview_space_reg=True\r\n"
                           "color_pink=#ffffff\r\nsave_code=2\r\nsave_view=False\r\n"
                           "save_browser=False\r\nuse_default_lng=True\r\nview_tmpfile=True\r\n"
                           "browser_tmpfile=True\r\nfilename_max=30\r\nfiletab_picture=True\r\n"
                           "code_maxlen=3000\r\nserver_view=False\r\nserver_browser=False\r\n"
                           "pastecolor_tag=<font color=\"|\">..</font>"),
            QStringLiteral("[setting_project]\r\ntypesave_close=confirm\r\nauto_addfile=False\r\n"
                           "rec_structure=2\r\nname_newproject=project.xml\r\nexpandedload=True\r\n"
                           "parserfolder=True\r\nparsersubfolder=False"),
            QStringLiteral("[view_panel]\r\nstandart=True\r\nservise=True\r\ntegs=True\r\n"
                           "files=True\r\nstatus=True"),
            position.join(QStringLiteral("\r\n")),
        };
        // Joining puts one blank line between sections and nothing after the last one, which
        // matches a file that ends without a line break.
        return parts.join(QStringLiteral("\r\n\r\n"));
    }

    // A file that sets every key to a value other than its default, in the
    // writer's order and form (main window not maximised).
    static QString everyKeyFileText()
    {
        // Each value must survive reading and writing unchanged, so the colour is in lower case,
        // numbers have no leading zeros and the window is not maximised, as its rectangle would
        // otherwise be written as zeros. Neighbouring sizes differ by one, so a mix-up between two
        // dialogs changes the text. save_dialog=2 is kept, because loading applies no range check.
        return QStringLiteral(
            "[open_file]\r\nfile=/home/user/a.html\r\nfile=/home/user/дом/б.txt\r\n\r\n"
            "[open_project]\r\nproject=/work/site/project.xml\r\n\r\n"
            "[start_program]\r\nfile_creat=False\r\ndialog_new=True\r\ndialog_open=True\r\n"
            "dialog_advice=True\r\nnew_file=4\r\nadvice_now=17\r\n\r\n"
            "[setting_common]\r\ndialogopen_standard=False\r\ndialogsave_standard=False\r\n"
            "path_open=/home/user/docs/\r\npath_save=/home/user/out/\r\npath_os_equal=True\r\n"
            "typeview_open=icons\r\ntypeview_save=detals\r\nmax_magazine=20\r\n"
            "max_magazinepr=7\r\nmagazine_clear_start=True\r\nmain_code1=False\r\n"
            "main_code2=False\r\nsave_f2=False\r\nstatus_fullpath=False\r\ntabsfiles_top=True\r\n"
            "print_setup=False\r\nopen_update=True\r\nsave_update=True\r\n\r\n"
            "[setting_edit]\r\nview_space=True\r\nview_space_reg=False\r\ncolor_pink=#12ab9f\r\n"
            "save_code=3\r\nsave_view=True\r\nsave_browser=True\r\nuse_default_lng=False\r\n"
            "view_tmpfile=False\r\nbrowser_tmpfile=False\r\nfilename_max=45\r\n"
            "filetab_picture=False\r\ncode_maxlen=5000\r\nserver_view=True\r\n"
            "server_browser=True\r\npastecolor_tag=<span style=\"color:|\">..</span>\r\n\r\n"
            "[setting_project]\r\ntypesave_close=autosave\r\nauto_addfile=True\r\n"
            "rec_structure=1\r\nname_newproject=site.xml\r\nexpandedload=False\r\n"
            "parserfolder=False\r\nparsersubfolder=True\r\n\r\n"
            "[view_panel]\r\nstandart=False\r\nservise=False\r\ntegs=False\r\nfiles=False\r\n"
            "status=False\r\n\r\n"
            "[position]\r\nnew_dialog=2\r\nopen_dialog=2\r\nsave_dialog=2\r\npanel_buttons=3\r\n"
            "panel_servis=4\r\nmagazine_name=120\r\nmagazine_path=300\r\nfilter_main=2\r\n"
            "code1_main=3\r\ncode2_main=4\r\nedit_maxform=True\r\nform_maxsize=False\r\n"
            "form_left=10\r\nform_top=20\r\nform_width=700\r\nform_height=500\r\n"
            "servise_width=200\r\nservise_file=220\r\nservise_script=300\r\n"
            "filenew_left=1\r\nfilenew_top=2\r\nfilenew_width=401\r\nfilenew_height=301\r\n"
            "fileopen_left=3\r\nfileopen_top=4\r\nfileopen_width=402\r\nfileopen_height=302\r\n"
            "filesave_left=5\r\nfilesave_top=6\r\nfilesave_width=403\r\nfilesave_height=303\r\n"
            "advice_left=7\r\nadvice_top=8\r\nadvice_width=404\r\nadvice_height=304\r\n"
            "code_left=9\r\ncode_top=10\r\ncode_width=405\r\ncode_height=305\r\n"
            "tester_left=11\r\ntester_top=12\r\ntester_width=406\r\ntester_height=306");
    }

private slots:
    void init()
    {
        // A plain load would not be enough to reset everything: start_count and viewform keep
        // their values across LoadSettings, as loadingKeepsTheStartData shows.
        programSettings() = ProgramSettings{};
        recentJournals() = RecentJournals{};
        // When there is no file the call just returns false, which is the wanted state anyway.
        QFile::remove(settingsPath());
    }

    void screenIsKnown()
    {
        // The offscreen platform gives a screen; the screen defaults rely on it.
        QVERIFY(Twips::screenWidth() > 0);
        QVERIFY(Twips::screenHeight() > 0);
    }

    void missingFileGivesDefaults()
    {
        // Puts stale data into a journal and a setting first. If the loader returned early on a
        // missing file, both would still be there afterwards.
        files().append(RecentEntry{QStringLiteral("x"), QStringLiteral("/y/")});
        s().form_left = 99;
        mdlLoad::LoadSettings(settingsPath());
        QCOMPARE(files().size(), 1);
        QCOMPARE(projects().size(), 1);
        QCOMPARE(s().form_left, 0);
        QCOMPARE(s().file_creat, true);
        QCOMPARE(s().new_file, 1);
        QCOMPARE(s().typeview_open, QStringLiteral("list"));
        QCOMPARE(s().color_pink, QStringLiteral("#ffffff"));
        QCOMPARE(s().filename_max, QStringLiteral("30"));
        QCOMPARE(s().pastecolor_tag, QStringLiteral("<font color=\"|\">..</font>"));
        QCOMPARE(s().typesave_close, QStringLiteral("confirm"));
        QCOMPARE(s().name_newproject, QStringLiteral("project.xml"));
        QCOMPARE(s().magazine_name, 150 * 15);
        QCOMPARE(s().magazine_path, 258 * 15);
        QCOMPARE(s().servise_width, 190 * 15);
        QCOMPARE(s().servise_file, 210 * 15);
        QCOMPARE(s().servise_script, 450 * 15);
        QCOMPARE(s().form_maxsize, true);
        // In memory the default window has the size of the screen. The zeros seen in a default
        // file come from the writer, not from these fields.
        QCOMPARE(s().form_width, Twips::screenWidth());
        QCOMPARE(s().form_height, Twips::screenHeight());
    }

    void screenDefaultsOfTheDialogs()
    {
        mdlLoad::LoadSettings(settingsPath());
        const int left = (Twips::screenWidth() - 6750) / 2;
        const int top = (Twips::screenHeight() - 5000) / 2;
        QCOMPARE(s().filenew_left, left);
        QCOMPARE(s().filenew_top, top);
        QCOMPARE(s().filenew_width, 6750);
        QCOMPARE(s().filenew_height, 5000);
        // Pointers into the shared object avoid copying out each field. A failure names only *v,
        // so the values have to be looked at to find the dialog concerned.
        for (const int *v : {&s().fileopen_left, &s().filesave_left, &s().advice_left,
                             &s().code_left})
            QCOMPARE(*v, left);
        for (const int *v : {&s().fileopen_top, &s().filesave_top, &s().advice_top,
                             &s().code_top})
            QCOMPARE(*v, top);
        for (const int *v : {&s().fileopen_width, &s().filesave_width, &s().advice_width,
                             &s().code_width})
            QCOMPARE(*v, 6750);
        for (const int *v : {&s().fileopen_height, &s().filesave_height, &s().advice_height,
                             &s().code_height})
            QCOMPARE(*v, 5000);
        // The tester window is 2000 wider and 1000 higher than the other dialogs, so moving it by
        // half of that, 1000 and 500, keeps it centred on the screen.
        QCOMPARE(s().tester_left, left - 1000);
        QCOMPARE(s().tester_top, top - 500);
        QCOMPARE(s().tester_width, 8750);
        QCOMPARE(s().tester_height, 6000);
    }

    // These two fields do not come from the file. The loader must set its own fields one by one or
    // save these, and a plain assignment of a fresh ProgramSettings would break this case.
    void loadingKeepsTheStartData()
    {
        s().start_count = 7;
        s().viewform = false;
        mdlLoad::LoadSettings(settingsPath());
        QCOMPARE(s().start_count, 7);
        QCOMPARE(s().viewform, false);
    }

    // The load fills in the defaults, including those taken from the screen, before the writer
    // runs. Comparing the complete text fixes the order of the keys, their spelling and the line
    // ends all at once.
    void missingFileWritesCompleteDefaultFile()
    {
        mdlLoad::LoadSettings(settingsPath());
        QCOMPARE(saveAndRead(), defaultFileText());
    }

    void everyKeyRoundTrips()
    {
        // The input has one key more than the expected output. The final comparison uses the text
        // without it, so it checks both the round trip and the key that is left out.
        QString input = everyKeyFileText();
        // magazinepr_clear_start is read but never written.
        input.replace(QStringLiteral("magazine_clear_start=True\r\n"),
                      QStringLiteral("magazine_clear_start=True\r\nmagazinepr_clear_start=True\r\n"));
        load(input);
        QCOMPARE(s().magazinepr_clear_start, true);
        QCOMPARE(s().new_file, 4);
        QCOMPARE(s().path_open, QStringLiteral("/home/user/docs/"));
        QCOMPARE(s().filename_max, QStringLiteral("45"));
        QCOMPARE(s().pastecolor_tag, QStringLiteral("<span style=\"color:|\">..</span>"));
        // 10 pixels are read as 150 twips. These checks come before saveAndRead(), which would
        // turn the field back into 10.
        QCOMPARE(s().form_left, 150);
        QCOMPARE(s().form_top, 300);
        QCOMPARE(s().form_width, 700 * 15);
        QCOMPARE(s().tester_height, 306 * 15);
        QCOMPARE(s().code1_main, QStringLiteral("3"));
        // Entry 0 plus the two file lines. The Cyrillic path is therefore at index 2, split after
        // its last slash.
        QCOMPARE(files().size(), 3);
        QCOMPARE(files().at(2).Name, QStringLiteral("б.txt"));
        QCOMPARE(files().at(2).Folder, QStringLiteral("/home/user/дом/"));
        QCOMPARE(saveAndRead(), everyKeyFileText());
    }

    // The fields hold pixels after a write. Writing again without loading would divide once more,
    // turning a form_left of 10 into 0, so a write has to be the last use of the settings or be
    // followed by a load.
    void writerConvertsPixelsInPlace()
    {
        load(everyKeyFileText());
        mdlExit::WriteSettingsFile(settingsPath());
        QCOMPARE(s().form_left, 10);
        QCOMPARE(s().servise_width, 200);
        QCOMPARE(s().tester_height, 306);
        QCOMPARE(s().magazine_name, 120);
    }

    void positionSectionAlone()
    {
        mdlLoad::LoadSettings(settingsPath());
        // A copy, taken before load() replaces the values in the shared object. It holds the
        // screen-dependent defaults, so they need not be worked out again here.
        const ProgramSettings defaults = programSettings();
        load(QStringLiteral("[position]\r\nform_left=10"));
        QCOMPARE(s().form_left, 10 * Twips::kPerPixel);
        // everything else keeps its default: written with the same zero rectangle
        // (form_maxsize stays True), the file equals the default one
        QCOMPARE(s().form_top, defaults.form_top);
        QCOMPARE(s().form_width, defaults.form_width);
        QCOMPARE(s().form_height, defaults.form_height);
        QCOMPARE(s().form_maxsize, true);
        // Though form_left is 150 in memory, the output is the default file: the window is still
        // maximised, so the writer puts 0 for all four values and the 10 from the input is lost.
        QCOMPARE(saveAndRead(), defaultFileText());
    }

    // Each row tries to set form_left to 10 in a form the reader must not accept. Section and key
    // names need their exact case, a key counts only inside its own section, and only blanks are
    // trimmed, not tabs.
    void ignoredSectionsAndKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("blanks inside the brackets") << QStringLiteral("[ position ]\r\nform_left=10");
        QTest::newRow("blank after the bracket") << QStringLiteral("[position ]\r\nform_left=10");
        QTest::newRow("section in other case") << QStringLiteral("[Position]\r\nform_left=10");
        QTest::newRow("key in other case") << QStringLiteral("[position]\r\nForm_Left=10");
        QTest::newRow("key before any section") << QStringLiteral("form_left=10\r\n[position]");
        QTest::newRow("key in another section") << QStringLiteral("[setting_common]\r\nform_left=10");
        QTest::newRow("unknown section") << QStringLiteral("[positions]\r\nform_left=10");
        QTest::newRow("key of a journal section") << QStringLiteral("[open_file]\r\nform_left=10");
        QTest::newRow("tab before the key") << QStringLiteral("[position]\r\n\tform_left=10");
        // The first = ends the key, so the key is empty here and the rest of the line is not
        // searched for another name.
        QTest::newRow("line begins with =") << QStringLiteral("[position]\r\n=form_left=10");
        QTest::newRow("no = at all") << QStringLiteral("[position]\r\nform_left 10");
    }
    void ignoredSectionsAndKeys()
    {
        QFETCH(QString, text);
        load(text);
        // The default 0 differs from the 150 that an accepted line would give, so a wrongly
        // accepted row cannot pass unnoticed.
        QCOMPARE(s().form_left, 0);
    }

    // Blanks outside the brackets are trimmed. Blanks inside them make another, unknown section
    // name, as the rows of ignoredSectionsAndKeys_data show.
    void sectionLinesWithBlanksAround()
    {
        load(QStringLiteral("   [position]   \r\nform_left=10"));
        QCOMPARE(s().form_left, 150);
    }

    void blanksAroundKeysAndValuesAreRemoved()
    {
        load(QStringLiteral("[position]\r\n   form_left   =   10   \r\n"
                            "[setting_common]\r\n  path_open =  /a b/  "));
        // Blanks go from both ends of the key and of the value, but the one inside "/a b/" stays,
        // since paths may contain blanks.
        QCOMPARE(s().form_left, 150);
        QCOMPARE(s().path_open, QStringLiteral("/a b/"));
    }

    void tabsAreNotBlanks()
    {
        load(QStringLiteral("[setting_common]\r\npath_open=\t/a/\t"));
        QCOMPARE(s().path_open, QStringLiteral("\t/a/\t"));
        // The tab stays part of the value, "\t10" is then not a number, and form_left keeps its
        // default. A trimming function that removes all white space would change both results
        // here.
        load(QStringLiteral("[position]\r\nform_left=\t10"));
        QCOMPARE(s().form_left, 0);
    }

    void otherLineEndsAreAccepted()
    {
        // LF and a lone CR end a line just like CR LF, even when mixed. If CR were not a line end,
        // form_top would get the value "20" with the section line attached and new_file would
        // never be read.
        load(QStringLiteral("[position]\nform_left=10\nform_top=20\r[start_program]\rnew_file=3"));
        QCOMPARE(s().form_left, 150);
        QCOMPARE(s().form_top, 300);
        QCOMPARE(s().new_file, 3);
    }

    void nulIsDroppedOtherControlCharactersKept()
    {
        // The literal contains real NUL characters, and QStringLiteral keeps them because it takes
        // the length from the array. Keep a character that is not an octal digit after each \0, or
        // the escape would swallow it.
        load(QStringLiteral("[setting_edit]\r\npastecolor_tag=<f\0ont \x0c\x1b>\r\n"
                            "[position]\r\nform_l\0eft=10"));
        QCOMPARE(s().pastecolor_tag, QStringLiteral("<font \x0c\x1b>"));
        // The NUL stood in the middle of the key, so dropping has to happen before the line is
        // matched against the key names.
        QCOMPARE(s().form_left, 150);
    }

    // A blank line does not end a section: form_top is still taken as part of [position] after
    // several lines that carry nothing usable.
    void emptyAndBrokenLinesAreIgnored()
    {
        load(QStringLiteral("\r\n[position]\r\n\r\n=10\r\nform_left\r\nform_top=20\r\n\r\n"));
        QCOMPARE(s().form_left, 0);
        QCOMPARE(s().form_top, 300);
    }

    // A section may be opened again later in the file, and the last value read for a key wins. The
    // [position] section in between keeps its own value.
    void repeatedKeyOverwrites()
    {
        load(QStringLiteral("[start_program]\r\nnew_file=3\r\n[position]\r\npanel_servis=2\r\n"
                            "[start_program]\r\nnew_file=5"));
        QCOMPARE(s().new_file, 5);
        QCOMPARE(s().panel_servis, 2);
    }

    // A value that cannot be converted leaves the field as it is at that moment. That is 3 from
    // the line before, not the default 1.
    void badValueKeepsEarlierValue()
    {
        load(QStringLiteral("[start_program]\r\nnew_file=3\r\nnew_file=three"));
        QCOMPARE(s().new_file, 3);
    }

    // new_file defaults to 1, so an expected 1 means that the text was refused. Refusal is all or
    // nothing: "2x" does not give 2, and a number outside the 32-bit range is not cut to the
    // nearest limit.
    void numberConversions_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << QStringLiteral("12") << 12;
        QTest::newRow("leading zero") << QStringLiteral("007") << 7;
        QTest::newRow("negative") << QStringLiteral("-4") << -4;
        QTest::newRow("plus sign") << QStringLiteral("+4") << 4;
        QTest::newRow("word") << QStringLiteral("many") << 1;
        QTest::newRow("empty") << QString() << 1;
        QTest::newRow("fraction") << QStringLiteral("2.5") << 1;
        QTest::newRow("digits then word") << QStringLiteral("2x") << 1;
        QTest::newRow("largest") << QStringLiteral("2147483647") << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, and in C++ the minus
        // sign is applied only after the literal has its type.
        QTest::newRow("smallest") << QStringLiteral("-2147483648") << int(-2147483647 - 1);
        QTest::newRow("above 32 bits") << QStringLiteral("2147483648") << 1;
        QTest::newRow("far above 32 bits") << QStringLiteral("99999999999999999999999") << 1;
        QTest::newRow("below 32 bits") << QStringLiteral("-2147483649") << 1;
    }
    void numberConversions()
    {
        QFETCH(QString, value);
        QFETCH(int, expected);
        load(QStringLiteral("[start_program]\r\nnew_file=") + value);
        QCOMPARE(s().new_file, expected);
    }

    void booleanConversions_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("expected");
        // dialog_new defaults to False
        QTest::newRow("True") << QStringLiteral("True") << true;
        QTest::newRow("upper case") << QStringLiteral("TRUE") << true;
        QTest::newRow("lower case") << QStringLiteral("true") << true;
        QTest::newRow("one") << QStringLiteral("1") << true;
        QTest::newRow("minus one") << QStringLiteral("-1") << true;
        // A decimal comma is understood and any number other than zero is true. Cutting 0,5 to an
        // integer first would give false.
        QTest::newRow("fraction") << QStringLiteral("0,5") << true;
        // Too large for an int, yet accepted as true. The numeric keys refuse a number of this
        // size, so the two conversions cannot share a 32-bit parse.
        QTest::newRow("big number") << QStringLiteral("99999999999") << true;
        QTest::newRow("yes keeps default") << QStringLiteral("yes") << false;
        QTest::newRow("empty keeps default") << QString() << false;
    }
    void booleanConversions()
    {
        QFETCH(QString, value);
        QFETCH(bool, expected);
        load(QStringLiteral("[start_program]\r\ndialog_new=") + value);
        QCOMPARE(s().dialog_new, expected);
    }

    // Uses a key whose default is True. With dialog_new a False result could equally mean that the
    // text was refused, so "0" and "no" could not be told apart there.
    void booleanFalseForms()
    {
        // file_creat defaults to True
        load(QStringLiteral("[start_program]\r\nfile_creat=0"));
        QCOMPARE(s().file_creat, false);
        load(QStringLiteral("[start_program]\r\nfile_creat=fAlSe"));
        QCOMPARE(s().file_creat, false);
        load(QStringLiteral("[start_program]\r\nfile_creat=no"));
        QCOMPARE(s().file_creat, true);
        load(QStringLiteral("[start_program]\r\nfile_creat=1"));
        // The writer has one form for booleans, so a 1 in the file comes back as the word True.
        QCOMPARE(saveAndRead().contains(QStringLiteral("\r\nfile_creat=True\r\n")), true);
    }

    // These keys are strings in memory but must hold a number. The text is converted and written
    // back in plain form, so "030" becomes "30" and "+0002" becomes "2", while a word leaves the
    // default.
    void numericText()
    {
        load(QStringLiteral("[setting_edit]\r\nfilename_max=030"));
        QCOMPARE(s().filename_max, QStringLiteral("30"));
        load(QStringLiteral("[setting_edit]\r\nfilename_max=45"));
        QCOMPARE(s().filename_max, QStringLiteral("45"));
        load(QStringLiteral("[setting_edit]\r\nfilename_max=thirty"));
        // This 30 is the default and not a leftover, because the load before it had set 45.
        QCOMPARE(s().filename_max, QStringLiteral("30"));
        load(QStringLiteral("[position]\r\nfilter_main=+0002\r\ncode1_main=-1\r\ncode2_main=x"));
        QCOMPARE(s().filter_main, QStringLiteral("2"));
        // The loader lets a negative number through. Raising it to 0 is done by CheckSettings, so
        // loading alone does not guarantee the range.
        QCOMPARE(s().code1_main, QStringLiteral("-1"));
        QCOMPARE(s().code2_main, QStringLiteral("0"));
    }

    void wordForNumberKeepsDefault()
    {
        load(QStringLiteral("[start_program]\r\nnew_file=one"));
        QCOMPARE(s().new_file, 1);
    }

    void valueMayHoldEquals()
    {
        mdlLoad::LoadSettings(settingsPath());
        const QString text = saveAndRead();
        QVERIFY(text.contains(QStringLiteral("\r\npastecolor_tag=<font color=\"|\">..</font>\r\n")));
        // Changes the field in memory so that the reload has to bring the value back. The tag
        // contains an = itself, so the line must be split at the first one only.
        s().pastecolor_tag = QStringLiteral("changed");
        mdlLoad::LoadSettings(settingsPath());
        QCOMPARE(s().pastecolor_tag, QStringLiteral("<font color=\"|\">..</font>"));
    }

    // Writing keeps the outer blanks and reading trims them, so a path that begins or ends with a
    // blank does not survive one save and load.
    void textLosesItsBlanks()
    {
        s().path_open = QStringLiteral("  /with blanks/  ");
        mdlExit::WriteSettingsFile(settingsPath());
        QVERIFY(readSettings().contains(QStringLiteral("\r\npath_open=  /with blanks/  \r\n")));
        mdlLoad::LoadSettings(settingsPath());
        QCOMPARE(s().path_open, QStringLiteral("/with blanks/"));
    }

    // A line break would end the value's line early: in "…\n[position]\n"
    // the rest would reset every later key of its section at the next start.
    void lineBreakInAValueNeverReachesTheFile_data()
    {
        QTest::addColumn<QString>("breakText");
        QTest::newRow("LF") << QStringLiteral("\n");
        QTest::newRow("CR") << QStringLiteral("\r");
        QTest::newRow("CR LF") << QStringLiteral("\r\n");
    }
    void lineBreakInAValueNeverReachesTheFile()
    {
        QFETCH(QString, breakText);
        // Written as it stands, this value would become three lines: a cut path, a second
        // [position] section and a form_left of 999.
        const QString injected = QStringLiteral("/srv/a") + breakText
                                 + QStringLiteral("[position]") + breakText
                                 + QStringLiteral("form_left=999");
        files().append(RecentEntry{QStringLiteral("one.htm"), QStringLiteral("/srv/")});
        // The broken entry sits between two good ones, which shows that the writer skips just that
        // entry and goes on with the rest.
        files().append(RecentEntry{QStringLiteral("x.htm"), injected + QStringLiteral("/")});
        files().append(RecentEntry{QStringLiteral("two.htm"), QStringLiteral("/srv/")});
        projects().append(RecentEntry{QStringLiteral("p.xml"), injected + QStringLiteral("/")});
        s().path_open = injected;
        s().typeview_open = QStringLiteral("list") + breakText + QStringLiteral("x");
        s().name_newproject = QStringLiteral("site") + breakText + QStringLiteral(".xml");
        // A maximised window would be written with zeros, and form_left could then not show
        // whether the injected 999 had taken effect.
        s().form_maxsize = false;
        s().form_left = 1500;

        const QString text = saveAndRead();
        QVERIFY(!text.contains(QStringLiteral("form_left=999")));
        QCOMPARE(text.count(QStringLiteral("[position]")), 1);
        QVERIFY(text.startsWith(QStringLiteral("[open_file]\r\nfile=/srv/one.htm\r\n"
                                               "file=/srv/two.htm\r\n\r\n"
                                               "[open_project]\r\n\r\n[start_program]\r\n")));
        // Settings that contain a break are written as their default, not with the break cut out:
        // an empty path, "list" and "project.xml".
        QVERIFY(text.contains(QStringLiteral("\r\npath_open=\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\ntypeview_open=list\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\nname_newproject=project.xml\r\n")));

        mdlLoad::LoadSettings(settingsPath());
        // 1500 twips were written as 100 pixels and read back as 1500. The writer had left 100 in
        // the field, so this value can only come from the file.
        QCOMPARE(s().form_left, 1500);
        QCOMPARE(files().size(), 3);
        QCOMPARE(projects().size(), 1);
    }

    // A character the file's code page lacks would be read back as "?", which
    // names another path. Such journal entries are left out, and a path
    // setting is written as its default; other texts keep what they can.
    void pathOutsideTheCodePageNeverReachesTheFile()
    {
        // The file uses code page 1251, which has Cyrillic letters but no é. That is why the paths
        // with "дом" are kept and this one is not.
        const QString foreign = QStringLiteral("/home/u/Résumé/");
        files().append(RecentEntry{QStringLiteral("one.htm"), QStringLiteral("/srv/дом/")});
        // Only the name has the foreign letter here, and only the folder in the next entry. Either
        // one is enough to leave the entry out.
        files().append(RecentEntry{QStringLiteral("Résumé.html"), QStringLiteral("/home/u/")});
        files().append(RecentEntry{QStringLiteral("cv.html"), foreign});
        projects().append(RecentEntry{QStringLiteral("p.xml"), foreign});
        projects().append(RecentEntry{QStringLiteral("p.xml"), QStringLiteral("/srv/")});
        s().path_open = foreign;
        s().path_save = QStringLiteral("/srv/дом/");
        s().name_newproject = QStringLiteral("sité.xml");
        s().pastecolor_tag = QStringLiteral("<font é>");

        const QString text = saveAndRead();
        QVERIFY(text.startsWith(QStringLiteral("[open_file]\r\nfile=/srv/дом/one.htm\r\n\r\n"
                                               "[open_project]\r\nproject=/srv/p.xml\r\n\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\npath_open=\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\npath_save=/srv/дом/\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\nname_newproject=project.xml\r\n")));
        // This text does not name a file, so it is kept with "?" in place of the lost letter.
        // name_newproject does name one and falls back to its default as a whole.
        QVERIFY(text.contains(QStringLiteral("\r\npastecolor_tag=<font ?>\r\n")));
    }

    // The loader keeps the case of the letters and only the writer changes it, so code that
    // compares colours in memory has to expect both forms.
    void colourWrittenInLowerCase()
    {
        load(QStringLiteral("[setting_edit]\r\ncolor_pink=#AABBCC"));
        QCOMPARE(s().color_pink, QStringLiteral("#AABBCC"));
        QVERIFY(saveAndRead().contains(QStringLiteral("\r\ncolor_pink=#aabbcc\r\n")));
    }

    // Neither the reader nor the writer limits this number. The file can hold -12 unless
    // CheckSettings has run between the two and raised it to 0.
    void negativeNumberWritten()
    {
        load(QStringLiteral("[start_program]\r\nadvice_now=-12"));
        QVERIFY(saveAndRead().contains(QStringLiteral("\r\nadvice_now=-12\r\n")));
    }

    void pixelConversions_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("twips");
        QTest::newRow("positive") << QStringLiteral("10") << 150;
        QTest::newRow("zero") << QStringLiteral("0") << 0;
        QTest::newRow("negative") << QStringLiteral("-7") << -105;
        QTest::newRow("word keeps default") << QStringLiteral("left") << 2850;
        // 200000000 fits an int, but times 15 it is 3000000000, above the limit of 2147483647. The
        // overflow has to be noticed before the product is stored, and the field then keeps its
        // default of 190 * 15 = 2850.
        QTest::newRow("twips beyond 32 bits keep default") << QStringLiteral("200000000") << 2850;
    }
    void pixelConversions()
    {
        QFETCH(QString, value);
        QFETCH(int, twips);
        load(QStringLiteral("[position]\r\nservise_width=") + value);
        QCOMPARE(s().servise_width, twips);
    }

    // Whole pixels survive exactly in both directions: 123 becomes 1845 twips and 1845 / 15 is 123
    // again. form_maxsize must be False, or the rectangle would be written as zeros.
    void pixelsSurviveReadAndWrite()
    {
        load(QStringLiteral("[position]\r\nform_maxsize=False\r\nform_left=123\r\nform_top=-5\r\n"
                            "form_width=777\r\nform_height=555\r\nmagazine_name=333"));
        const QString text = saveAndRead();
        QVERIFY(text.contains(QStringLiteral("\r\nform_left=123\r\nform_top=-5\r\n"
                                             "form_width=777\r\nform_height=555\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\nmagazine_name=333\r\n")));
    }

    // The fraction is dropped toward zero for both signs. Rounding would make 2 of 29 twips, and
    // rounding down would make -2 of -29, so each would fail on one of these values.
    void twipsAreCutTowardZeroPixels()
    {
        mdlLoad::LoadSettings(settingsPath());
        s().form_maxsize = false;
        s().form_left = 22;   // 1,47 pixels
        s().form_top = 29;    // 1,93 pixels
        s().form_width = -29; // -1,93 pixels
        s().form_height = 14; // 0,93 pixels
        const QString text = saveAndRead();
        QVERIFY(text.contains(QStringLiteral("\r\nform_left=1\r\nform_top=1\r\n"
                                             "form_width=-1\r\nform_height=0\r\n")));
    }

    void maximisedWindowWritesZeroRectangle()
    {
        load(QStringLiteral("[position]\r\nform_maxsize=True\r\nform_left=10\r\nform_top=20\r\n"
                            "form_width=700\r\nform_height=500"));
        // Reading keeps the rectangle of a maximised window; only writing discards it.
        QCOMPARE(s().form_left, 150);
        const QString text = saveAndRead();
        QVERIFY(text.contains(QStringLiteral("\r\nform_maxsize=True\r\nform_left=0\r\nform_top=0\r\n"
                                             "form_width=0\r\nform_height=0\r\n")));
        // The writer clears the shared fields too, not just the text. After a save the normal
        // position of a maximised window is gone from memory as well.
        QCOMPARE(s().form_left, 0);
        QCOMPARE(s().form_height, 0);
        // values after form_height are converted, not zeroed
        QVERIFY(text.contains(QStringLiteral("\r\nservise_width=190\r\n")));
    }

    // Because the writer leaves the key out, the next load finds nothing and returns to False. The
    // request to clear the projects therefore does not outlive a save, unlike
    // magazine_clear_start.
    void clearProjectsFlagIsNotWritten()
    {
        load(QStringLiteral("[setting_common]\r\nmagazinepr_clear_start=True"));
        QCOMPARE(s().magazinepr_clear_start, true);
        const QString text = saveAndRead();
        QVERIFY(!text.contains(QStringLiteral("magazinepr_clear_start")));
        mdlLoad::LoadSettings(settingsPath());
        QCOMPARE(s().magazinepr_clear_start, false);
    }

    // The path is divided after its last forward slash, and Folder keeps that slash, so Folder +
    // Name gives the original text. A backslash is an ordinary character, which leaves a Windows
    // path whole in Name with an empty Folder.
    void recentFilesAreTakenApart_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("linux path") << QStringLiteral("/home/u/a.html") << QStringLiteral("/home/u/")
                                    << QStringLiteral("a.html");
        QTest::newRow("backslash in a name") << QStringLiteral("/home/u/back\\slash.txt")
                                             << QStringLiteral("/home/u/") << QStringLiteral("back\\slash.txt");
        QTest::newRow("windows path is one name") << QStringLiteral("C:\\site\\index.htm") << QString()
                                                  << QStringLiteral("C:\\site\\index.htm");
        QTest::newRow("bare name") << QStringLiteral("notes.txt") << QString()
                                   << QStringLiteral("notes.txt");
        QTest::newRow("folder path") << QStringLiteral("/home/u/") << QStringLiteral("/home/u/")
                                     << QString();
        QTest::newRow("empty") << QString() << QString() << QString();
    }
    void recentFilesAreTakenApart()
    {
        QFETCH(QString, value);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        load(QStringLiteral("[open_file]\r\nfile=") + value);
        // Entry 0 plus the one from the line. Even an empty value adds an entry, so the size is 2
        // for all rows.
        QCOMPARE(files().size(), 2);
        QCOMPARE(files().at(1).Folder, folder);
        QCOMPARE(files().at(1).Name, name);
        QCOMPARE(files().at(1).path(), value);
    }

    // An [open_project] entry is taken apart
    // the way an [open_file] entry is (Name the file name, Folder the rest), so
    // Folder + Name is exactly the path of the line, also for a bare name, where
    // the folder mode of PathPart would give another path.
    void recentProjectsAreTakenApartLikeFiles_data() { recentFilesAreTakenApart_data(); }
    void recentProjectsAreTakenApartLikeFiles()
    {
        QFETCH(QString, value);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        load(QStringLiteral("[open_project]\r\nproject=") + value);
        QCOMPARE(projects().size(), 2);
        QCOMPARE(projects().at(1).Folder, folder);
        QCOMPARE(projects().at(1).Name, name);
        QCOMPARE(projects().at(1).path(), value);
        // The written line must equal the input exactly, also for the empty value, where
        // "project=" stands alone. The empty file journal before it is reduced to its section
        // line.
        QVERIFY(saveAndRead().startsWith(QStringLiteral("[open_file]\r\n\r\n[open_project]\r\nproject=")
                                         + value + QStringLiteral("\r\n\r\n[start_program]\r\n")));
    }

    void projectLinesRoundTrip()
    {
        // In C++ source four backslashes stand for two, so the second line is a network path. It
        // has no forward slash and is kept as a single name.
        const QString text = QStringLiteral("[open_project]\r\nproject=proj.xml\r\n"
                                            "project=\\\\srv\\share\\site\\project.xml\r\n"
                                            "project=/var/www/project.xml");
        load(text);
        QCOMPARE(projects().size(), 4);
        QVERIFY(saveAndRead().contains(
            QStringLiteral("[open_project]\r\nproject=proj.xml\r\n"
                           "project=\\\\srv\\share\\site\\project.xml\r\n"
                           "project=/var/www/project.xml\r\n\r\n")));
    }

    void journalKeysBelongToTheirSection()
    {
        // Each journal section takes only its own key: project= under [open_file] and file= under
        // [open_project] are skipped, and so are both lines under [position].
        load(QStringLiteral("[open_file]\r\nproject=/a/p.xml\r\nfile=/a/f.txt\r\n"
                            "[open_project]\r\nfile=/a/g.txt\r\nproject=/a/q.xml\r\n"
                            "[position]\r\nfile=/a/h.txt\r\nFile=/a/i.txt"));
        QCOMPARE(files().size(), 2);
        QCOMPARE(files().at(1).path(), QStringLiteral("/a/f.txt"));
        QCOMPARE(projects().size(), 2);
        QCOMPARE(projects().at(1).path(), QStringLiteral("/a/q.xml"));
    }

    // An empty file= line counts as an entry like any other and is written back. It must not be
    // confused with the entry at index 0, whose path is empty too but which never reaches the
    // file.
    void emptyFileLineRoundTrips()
    {
        load(QStringLiteral("[open_file]\r\nfile=\r\nfile=/a/b.txt"));
        QCOMPARE(files().size(), 3);
        QCOMPARE(files().at(1).path(), QString());
        QVERIFY(saveAndRead().startsWith(
            QStringLiteral("[open_file]\r\nfile=\r\nfile=/a/b.txt\r\n\r\n[open_project]\r\n\r\n")));
    }

    void everyJournalLineIsReadAndNewestAreWritten()
    {
        QString text = QStringLiteral("[setting_common]\r\nmax_magazine=10\r\n[open_file]");
        for (int i = 1; i <= 25; ++i)
            text += QStringLiteral("\r\nfile=/docs/f%1.txt").arg(i);
        load(text);
        // All 25 lines are read although max_magazine is 10, plus entry 0. The limit applies only
        // when writing.
        QCOMPARE(files().size(), 26);
        for (int i = 1; i <= 25; ++i)
            QCOMPARE(files().at(i).Name, QStringLiteral("f%1.txt").arg(i));
        QString expected = QStringLiteral("[open_file]");
        // New entries are at the end of the journal, so the ten newest of 25 are numbers 16 to 25.
        // They are written in their old order, not newest first.
        for (int i = 16; i <= 25; ++i)
            expected += QStringLiteral("\r\nfile=/docs/f%1.txt").arg(i);
        expected += QStringLiteral("\r\n\r\n[open_project]\r\n\r\n[start_program]\r\n");
        QVERIFY(saveAndRead().startsWith(expected));
        QCOMPARE(files().size(), 26); // the writer does not cut the journal
    }

    // Four projects with a limit of 2 leave the last two, p3 and p4. The file journal has its own
    // limit, so this one must come from max_magazinepr.
    void projectsWrittenUpToTheirLength()
    {
        QString text = QStringLiteral("[setting_common]\r\nmax_magazinepr=2\r\n[open_project]");
        for (int i = 1; i <= 4; ++i)
            text += QStringLiteral("\r\nproject=/p%1/project.xml").arg(i);
        load(text);
        QCOMPARE(projects().size(), 5);
        QVERIFY(saveAndRead().startsWith(
            QStringLiteral("[open_file]\r\n\r\n[open_project]\r\nproject=/p3/project.xml\r\n"
                           "project=/p4/project.xml\r\n\r\n[start_program]")));
    }

    void zeroLengthWritesSectionLineAlone()
    {
        load(QStringLiteral("[setting_common]\r\nmax_magazine=0\r\nmax_magazinepr=0\r\n"
                            "[open_file]\r\nfile=/a/b.txt\r\n[open_project]\r\nproject=/a/p.xml"));
        QVERIFY(saveAndRead().startsWith(
            QStringLiteral("[open_file]\r\n\r\n[open_project]\r\n\r\n[start_program]\r\n")));
    }

    // The loader stores -3 unchanged, so the writer has to cope with it: a negative limit acts
    // like 0 and only the section line remains.
    void negativeLengthWritesNoEntry()
    {
        load(QStringLiteral("[setting_common]\r\nmax_magazine=-3\r\n[open_file]\r\nfile=/a/b.txt"));
        QVERIFY(saveAndRead().startsWith(QStringLiteral("[open_file]\r\n\r\n[open_project]")));
    }

    void noLineEndAfterTheLastLine()
    {
        mdlLoad::LoadSettings(settingsPath());
        const QString text = saveAndRead();
        QVERIFY(text.endsWith(QStringLiteral("tester_height=400")));
        QVERIFY(!text.endsWith(QStringLiteral("\n")));
        // eight sections in their order
        QStringList sections;
        for (const QString &line : linesOf(text)) {
            // A line that begins with a bracket can only be a section here, because the journals
            // are empty and each other line of the default file begins with its key.
            if (line.startsWith(QLatin1Char('[')))
                sections << line;
        }
        QCOMPARE(sections, QStringList({QStringLiteral("[open_file]"), QStringLiteral("[open_project]"),
                                        QStringLiteral("[start_program]"), QStringLiteral("[setting_common]"),
                                        QStringLiteral("[setting_edit]"), QStringLiteral("[setting_project]"),
                                        QStringLiteral("[view_panel]"), QStringLiteral("[position]")}));
    }

    void cyrillicPathsKeepTheirBytes()
    {
        QFile raw(settingsPath());
        QVERIFY(raw.open(QIODevice::WriteOnly));
        // Writes raw bytes without the folder helper, so the test does not rely on the same text
        // conversion that it means to check. Each \x escape ends where a character that is not a
        // hex digit follows.
        raw.write("[open_file]\r\nfile=/\xe4\xee\xea/\xf4\xe0\xe9\xeb.txt"); // /док/файл.txt in 1251
        raw.close();
        mdlLoad::LoadSettings(settingsPath());
        QCOMPARE(files().at(1).Folder, QStringLiteral("/док/"));
        QCOMPARE(files().at(1).Name, QStringLiteral("файл.txt"));
        mdlExit::WriteSettingsFile(settingsPath());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // Compares bytes and not decoded text. Output in UTF-8 would need two bytes for each
        // Cyrillic letter and would fail here.
        QVERIFY(raw.readAll().startsWith("[open_file]\r\nfile=/\xe4\xee\xea/\xf4\xe0\xe9\xeb.txt\r\n"));
    }

    void relativePathIsTakenAgainstTheProgramFolder()
    {
        writeSettings(QStringLiteral("[start_program]\r\nnew_file=6"));
        // The working folder of the test process plays no part. The reader and the writer both
        // resolve a relative name against the program folder, so both have to find the file that
        // writeSettings() made.
        mdlLoad::LoadSettings(QStringLiteral("services/settings.ini"));
        QCOMPARE(s().new_file, 6);
        s().new_file = 8;
        mdlExit::WriteSettingsFile(QStringLiteral("services/settings.ini"));
        QVERIFY(readSettings().contains(QStringLiteral("\r\nnew_file=8\r\n")));
    }

    // The writer neither creates the missing folders nor reports the failure, so a caller cannot
    // tell from the call that nothing was saved.
    void failedWriteIsSilent()
    {
        mdlLoad::LoadSettings(settingsPath());
        mdlExit::WriteSettingsFile(m_folder.filePath(QStringLiteral("no/such/folder/settings.ini")));
        QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("no/such/folder/settings.ini"))));
    }

    // These exact words, with a capital letter and independent of the language, go into the file.
    // The reader is more lenient and takes any case.
    void boolToStr()
    {
        QCOMPARE(mdlExit::BoolToStr(true), QStringLiteral("True"));
        QCOMPARE(mdlExit::BoolToStr(false), QStringLiteral("False"));
    }
};

QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
