/*
 * Checks that loading from files read ahead gives the same as loading straight from the files,
 * even when a file changed in between. init() writes a small program folder, ReadDataFilesAhead()
 * takes in its files, and load() passes the parts to four loaders and gathers what they left in
 * the global tables into a Loaded. The main test does this twice, with and without the files read
 * ahead, and compares the two. FilesRead, which remembers what it read and can tell whether that
 * still holds, is tested by itself at the end.
 */
#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/OutlineTrees.h"
#include "core/ProgramLoader.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ReadAhead.h"
#include "core/SettingsFile.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"

#include "TempProgramFolder.h"

#include <QFile>
#include <QTest>

#include <memory>

// What the load finds in the files, read once through the files read ahead
// and once straight from the files.
struct Loaded
{
    int maxMagazine = 0;
    QString syntaxName;
    int tabSize = 0;
    QStringList codePages;
    QStringList colors;

    // Compares every field, so a field added later takes part by itself; the text made by
    // toString() has to be extended by hand.
    bool operator==(const Loaded &) const = default;
};

namespace QTest {
template <>
char *toString(const Loaded &loaded)
{
    // QCOMPARE frees the returned text, so it must be an allocated copy. A pointer into the
    // temporary byte array would dangle on return.
    return qstrdup(QStringLiteral("journal %1, %2, tab %3, codes %4, colors %5")
                       .arg(loaded.maxMagazine)
                       .arg(loaded.syntaxName)
                       .arg(loaded.tabSize)
                       .arg(loaded.codePages.join(','), loaded.colors.join(','))
                       .toUtf8());
}
} // namespace QTest

class TestReadAhead : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;

    // Runs the loaders, with what was read ahead when it is given.
    static Loaded load(const mdlLoad::DataFilesAhead &ahead = {})
    {
        const ProgramPaths &p = programPaths();
        // The settings come first because use_default_lng, read here, decides whether default.ini
        // plays a part when the languages are set up next.
        mdlLoad::LoadSettings(p.file_settings, ahead.settings);
        mdlLanguage::InitLanguages(p.file_syntaxes, p.folder_syntaxes, ahead.languages);
        mdlLoad::LoadCodes(p.file_codes, ahead.codes);
        mdlLoad::LoadTreeColors(p.file_treecolors, ahead.colors);
        // The results are copied out of the global tables, so a second load() cannot alter those
        // of the first.
        Loaded loaded;
        loaded.maxMagazine = programSettings().max_magazine;
        const LanguageTables &t = languageTables();
        // Record 0 is no language. If none was loaded, the name stays empty and the tab size 0,
        // and index 1 is not touched.
        if (t.language_common.size() > 1) {
            loaded.syntaxName = t.language_common[1].SyntaxName;
            loaded.tabSize = t.language_font[1].TabSize;
        }
        // Record 0 is taken along here and in the colours, so both lists begin with an empty
        // entry.
        for (const CodePageEntry &page : programTables().CodePages)
            loaded.codePages.append(page.name);
        for (const TreeItem &item : programTables().ColorItems)
            loaded.colors.append(item.value + QLatin1Char(' ') + item.caption);
        return loaded;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>(false);
        QVERIFY(m_folder->isValid());
        // The loaders fill global tables, so whatever an earlier row loaded has to go before the
        // next.
        programTables() = ProgramTables{};
        languageTables() = LanguageTables{};
        programSettings() = ProgramSettings{};
        m_folder->writeAnsi(QStringLiteral("services/settings.ini"),
                            QStringLiteral("[setting_common]\r\nmax_magazine=7\r\n"));
        m_folder->writeAnsi(QStringLiteral("superstructures/syntaxes.txt"),
                            QStringLiteral("HTML | html.ini\r\n"));
        m_folder->writeAnsi(QStringLiteral("syntaxes/html.ini"),
                            QStringLiteral("[common]\r\nSyntaxName = html\r\n"));
        // The tab size stands only in this file and not in html.ini, so tabSize shows whether
        // default.ini was used.
        m_folder->writeAnsi(QStringLiteral("syntaxes/default.ini"),
                            QStringLiteral("[font]\r\nTabSize = 2\r\n"));
        m_folder->writeAnsi(QStringLiteral("services/codes.txt"),
                            QStringLiteral("[codes]\r\nwin | Windows\r\n"));
        m_folder->writeAnsi(QStringLiteral("superstructures/treecolors.txt"),
                            QStringLiteral("-#ff0000 | Красный\r\n"));
    }

    // Whatever happens to the files between the reading ahead and the load,
    // the load gives what the files hold when it runs.
    void loadServesOnlyWhatTheFilesStillHold_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text"); // empty: the file is removed
        // With no file named, nothing is touched: the plain case in which the files read ahead are
        // still good.
        QTest::newRow("nothing changes") << QString() << QString();
        QTest::newRow("a language's own file changes")
            << "syntaxes/html.ini" << "[common]\r\nSyntaxName = xml\r\n";
        QTest::newRow("default.ini changes")
            << "syntaxes/default.ini" << "[font]\r\nTabSize = 8\r\n";
        QTest::newRow("default.ini goes") << "syntaxes/default.ini" << QString();
        QTest::newRow("the settings change")
            << "services/settings.ini" << "[setting_common]\r\nmax_magazine=3\r\n";
        // default.ini itself is unchanged and was read ahead, but the changed settings no longer
        // want it, so its contents must not be used.
        QTest::newRow("the settings leave default.ini out")
            << "services/settings.ini" << "[setting_edit]\r\nuse_default_lng=False\r\n";
        QTest::newRow("the settings go") << "services/settings.ini" << QString();
        // The list now names xml.ini, a file that was not in the list when the reading ahead took
        // place.
        QTest::newRow("the list changes")
            << "superstructures/syntaxes.txt" << "XML | xml.ini\r\n";
        // "Windows" and "Wandows" are equally long, so a comparison of file sizes alone would miss
        // this change.
        QTest::newRow("codes.txt changes, same size")
            << "services/codes.txt" << "[codes]\r\nwin | Wandows\r\n";
        QTest::newRow("a tree file changes")
            << "superstructures/treecolors.txt" << "-#00ff00 | Зелёный\r\n";
        QTest::newRow("a tree file goes") << "superstructures/treecolors.txt" << QString();
    }
    void loadServesOnlyWhatTheFilesStillHold()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        // Must come before the change below, or there would be nothing out of date to detect.
        const mdlLoad::DataFilesAhead ahead = mdlLoad::ReadDataFilesAhead(programPaths());
        // A file name with empty text means remove, with text it means rewrite, and an empty name
        // means leave all as it is.
        if (!file.isEmpty() && text.isEmpty())
            QVERIFY(QFile::remove(m_folder->filePath(file)));
        else if (!file.isEmpty())
            m_folder->writeAnsi(file, text);

        const Loaded fromAhead = load(ahead);
        // With no argument load() gets an empty DataFilesAhead, so this result comes from the
        // files as they are now.
        const Loaded fromFiles = load();
        QCOMPARE(fromAhead, fromFiles);
    }

    // The load above compares with a reading of its own; the files as set
    // up give this.
    void unchangedFilesGiveWhatTheyHold()
    {
        // Fixed values are needed as well, since two loads that both found nothing would also be
        // equal.
        const Loaded loaded = load(mdlLoad::ReadDataFilesAhead(programPaths()));
        QCOMPARE(loaded.maxMagazine, 7);
        QCOMPARE(loaded.syntaxName, QStringLiteral("html"));
        QCOMPARE(loaded.tabSize, 2);
        QCOMPARE(loaded.codePages, (QStringList{QString(), QStringLiteral("Windows")}));
        // The first entry is record 0: an empty value, the joining blank and an empty caption.
        QCOMPARE(loaded.colors, (QStringList{QStringLiteral(" "), QStringLiteral("#ff0000 Красный")}));
    }

    void filesReadNoteWhatTheyFound()
    {
        const QString path = m_folder->filePath(QStringLiteral("services/codes.txt"));
        mdlLoad::FilesRead files;
        const std::optional<QByteArray> first = files.read(path);
        QVERIFY(first);
        // Neither a missing file nor a folder gives any bytes, and both are noted as such.
        // readTheSame() still holds afterwards, as nothing has changed.
        QVERIFY(!files.read(m_folder->filePath(QStringLiteral("services/none.txt"))));
        QVERIFY(!files.read(m_folder->path()));
        QVERIFY(files.readTheSame());

        // A reading sees a file once: read again, it gives what it gave first.
        m_folder->writeAnsi(QStringLiteral("services/codes.txt"), QStringLiteral("[codes]\r\n"));
        // The first reading is kept, so one load cannot see two versions of a file. The change
        // shows up only in readTheSame().
        QCOMPARE(files.read(path), first);
        QVERIFY(!files.readTheSame());
        m_folder->writeAnsi(QStringLiteral("services/codes.txt"),
                            QStringLiteral("[codes]\r\nwin | Windows\r\n"));
        // The file was written twice since, but its bytes are the first ones again, so it counts
        // as the same: contents decide, not the time of writing.
        QVERIFY(files.readTheSame());
        // An empty file differs from none. It was noted as missing, so its appearance alone is a
        // change.
        m_folder->writeAnsi(QStringLiteral("services/none.txt"), QString());
        QVERIFY(!files.readTheSame());
    }
};

QTEST_GUILESS_MAIN(TestReadAhead)
#include "tst_readahead.moc"
