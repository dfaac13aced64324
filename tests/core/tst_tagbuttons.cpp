/*
 * Checks how the tag tabs and tag buttons are read from their text files into programTables(), and
 * how the button pictures join an ImageList. Each test writes its files into a fresh program
 * folder, calls the loader with the path from programPaths(), and then looks at the global tables
 * and the list. Tables and picture list count from 1, and a button sits at the index of its
 * picture, so a dropped picture must take its button along. Pictures may also be read ahead, and
 * the tests hold that result against the files as they stand at the time of the load.
 */
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/TagButtons.h"
#include "platform/ImageList.h"

#include "TempProgramFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <memory>

enum class PictureChange { Replaced, Removed, Added };
// Needed for the enum to serve as a column type in a test data table.
Q_DECLARE_METATYPE(PictureChange)

class TestTagButtons : public QObject
{
    Q_OBJECT

private:
    // Replaced in init for each test. The new folder is constructed before the old one is
    // destroyed, since the assignment comes last.
    std::unique_ptr<TempProgramFolder> m_folder;

    // Creates the folders on the way, because saving an image does not, and writes PNG data
    // whatever the suffix says. Returns the full path, ready for ImageList::add.
    QString writePicture(const QString &relative, QColor color = Qt::red) const
    {
        const QString path = m_folder->filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(color);
        image.save(path, "PNG");
        return path;
    }

    // A PNG file whose header is sound and whose picture data is not.
    void writeCorruptPicture(const QString &relative) const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::green);
        image.save(&buffer, "PNG");
        // The compressed data starts right after the four letters of the chunk's type. The
        // signature and the size header lie before it and stay intact, so the damage shows only on
        // decoding.
        const qsizetype data = bytes.indexOf("IDAT") + 4;
        // XOR with a value other than zero changes each of the eight bytes for certain, whatever
        // they held.
        for (qsizetype i = data; i < data + 8; ++i)
            bytes[i] = char(bytes[i] ^ 0x5A);
        QFile file(m_folder->filePath(relative));
        // Opening does not create folders, so buttons/ must exist by now. In the test that uses
        // this, picture 1 is a good one and writePicture has made the folder for it.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>(false);
        QVERIFY(m_folder->isValid());
        // The tables are global to the process; without this, entries of the previous test would
        // be counted in the next.
        programTables() = ProgramTables{};
    }

    void readsTabs()
    {
        // The character just before the bar is cut off, and the rest is trimmed. "Основные " loses
        // its blank, "Формы" becomes "Форм", and "A" and "  x" end up empty, which drops their
        // lines. The line with nothing before the bar and the one without a bar are dropped as
        // well.
        m_folder->writeAnsi(QStringLiteral("superstructures/tabsbuttons.txt"),
                            QStringLiteral("Основные |101 0  120\r\n"
                                           "Формы|5 7x abc -2\r\n"
                                           "A|1\r\n"
                                           "|1\r\n"
                                           "  x|1\r\n"
                                           "no bar line\r\n"
                                           "Tab %v one  |\r\n"));
        mdlLoad::LoadTabsButtons(programPaths().file_tabsbuttons);
        const QVector<TagTabEntry> &tabs = programTables().TagTabs;
        QCOMPARE(tabs.size(), 4);
        QCOMPARE(tabs[1].key, QStringLiteral("p1"));
        QCOMPARE(tabs[1].caption, QStringLiteral("Основные"));
        // Entry 0 is a filler and the ids follow it. The double blank before 120 adds no entry,
        // while the written 0 is kept.
        QCOMPARE(tabs[1].buttons, (QVector<int>{0, 101, 0, 120}));
        QCOMPARE(tabs[2].key, QStringLiteral("p2"));
        QCOMPARE(tabs[2].caption, QStringLiteral("Форм"));
        // A number is read as far as it goes: "7x" gives 7, "abc" gives 0, and "-2" keeps its
        // sign.
        QCOMPARE(tabs[2].buttons, (QVector<int>{0, 5, 7, 0, -2}));
        // Keys number the tabs that were kept, not the lines: this is the seventh line of the file
        // but the third tab.
        QCOMPARE(tabs[3].key, QStringLiteral("p3"));
        // "%v" stands for a bar, which could not be written directly because it separates the
        // fields.
        QCOMPARE(tabs[3].caption, QStringLiteral("Tab | one"));
        QCOMPARE(tabs[3].buttons, QVector<int>{0});
    }

    void tabsFileWithoutTabGivesDefaultTab()
    {
        m_folder->writeAnsi(QStringLiteral("superstructures/tabsbuttons.txt"),
                            QStringLiteral("A|1\r\n"));
        mdlLoad::LoadTabsButtons(programPaths().file_tabsbuttons);
        // The only line is dropped for its empty caption. A file that is there but yields no tab
        // gives one default tab without buttons.
        QCOMPARE(programTables().TagTabs.size(), 2);
        QCOMPARE(programTables().TagTabs[1].key, QStringLiteral("p1"));
        QCOMPARE(programTables().TagTabs[1].caption, QStringLiteral("Стандартная"));
        QCOMPARE(programTables().TagTabs[1].buttons, QVector<int>{0});

        // Without the file there is no default tab either; just the filler entry remains.
        QFile::remove(programPaths().file_tabsbuttons);
        mdlLoad::LoadTabsButtons(programPaths().file_tabsbuttons);
        QCOMPARE(programTables().TagTabs.size(), 1);
    }

    void readsButtonsAfterPanelPictures()
    {
        ImageList imgPanel;
        // These two pictures take the places 1 and 2, so the first button has to start at 3.
        QVERIFY(imgPanel.add(writePicture(QStringLiteral("own1.png"))));
        QVERIFY(imgPanel.add(writePicture(QStringLiteral("own2.png"))));
        writePicture(QStringLiteral("buttons/b.png"), Qt::blue);
        writePicture(QStringLiteral("buttons/sub/s.png"));
        m_folder->writeAnsi(QStringLiteral("buttons/bad.png"), QStringLiteral("not a picture"));
        m_folder->writeAnsi(
            QStringLiteral("superstructures/buttons.txt"),
            QStringLiteral("101 | b.png | Жирный %v | %s  <b>%l | | </b>  %f\r\n"
                           "101|x|y|<p>%l| c%s |\r\n"
                           "104|sub/s.png|t|a|b|c\r\n"
                           "105|bad.png|t|a|b|c\r\n"
                           "106|b.png|only|four|bars\r\n"
                           "107|b.png|Tip|  <i>  |%pv|\r\n"
                           "108|b.png|Run|%e|editor|1\r\n"
                           "108|b.png|Run| |more|\r\n"
                           "101|b.png|again|x|y|z\r\n"));
        mdlLoad::LoadButtons(programPaths().file_buttons, imgPanel);

        const QVector<TagButton> &buttons = programTables().TagButtons;
        // Two own pictures plus four buttons: 101, 107, 108 and 101 again. The buttons share
        // b.png, yet each adds a picture of its own.
        QCOMPARE(imgPanel.count(), 6);
        // Entry 0, two blanks for the panel's own pictures, and the four buttons.
        QCOMPARE(buttons.size(), 7);
        // The blank entries keep button index and picture index equal.
        for (int i = 0; i <= 2; ++i) {
            QCOMPARE(buttons[i].id, 0);
            QCOMPARE(buttons[i].picture, QString());
        }
        const TagButton &bold = buttons[3];
        QCOMPARE(bold.id, 101);
        QCOMPARE(bold.builtin, false);
        QCOMPARE(bold.image_index, 3);
        QCOMPARE(bold.picture, QStringLiteral("b.png"));
        QCOMPARE(bold.tooltip, QStringLiteral("Жирный |"));
        // The second line adds its texts as written, its markers untouched.
        QCOMPARE(bold.text_before, QStringLiteral("  <b>\r\n\r\n<p>%l"));
        // The first line's middle text is empty, but the line break is still put before the added
        // "c%s". An empty addition, like the last field of that second line, adds no break.
        QCOMPARE(bold.text_center, QStringLiteral("\r\nc%s"));
        // Fields are trimmed first, then "%s" at the start and "%f" at the end vanish. They shield
        // the two blanks next to them from the trimming.
        QCOMPARE(bold.text_after, QStringLiteral("</b>  "));

        QCOMPARE(buttons[4].id, 107);
        QCOMPARE(buttons[4].text_before, QStringLiteral("<i>"));
        // "%p" stands for a percent sign, so "%pv" gives the plain text "%v" and is not turned
        // into a bar.
        QCOMPARE(buttons[4].text_center, QStringLiteral("%v"));
        QCOMPARE(buttons[5].id, 108);
        QCOMPARE(buttons[5].text_before, QStringLiteral("%e"));
        QCOMPARE(buttons[5].text_center, QStringLiteral("editor\r\nmore"));
        QCOMPARE(buttons[5].text_after, QStringLiteral("1"));
        // Only neighbouring lines are joined. This 101 comes after 108, so it starts a second
        // button with the same id.
        QCOMPARE(buttons[6].id, 101);
        QCOMPARE(buttons[6].image_index, 6);
        QCOMPARE(buttons[6].tooltip, QStringLiteral("again"));

        // Pictures are registered under "b" and the button's id; 107 is the second button, so it
        // has picture 4.
        QCOMPARE(imgPanel.picture(QStringLiteral("b107")), imgPanel.picture(4));
        QCOMPARE(imgPanel.picture(3).pixelColor(0, 0), QColor(Qt::blue));
    }

    void manyPicturesKeepTheirButtonsAndCorruptOnesDropThem()
    {
        // Enough buttons for their pictures to be decoded on several threads.
        constexpr int kButtons = 70;
        // Gaps near the start, in the middle and at the very end, so a shift in the numbering
        // shows wherever it begins.
        const QList<int> corrupt = {2, 40, 70};
        ImageList imgPanel;
        QString lines;
        for (int n = 1; n <= kButtons; ++n) {
            const QString picture = QStringLiteral("p%1.png").arg(n);
            if (corrupt.contains(n))
                writeCorruptPicture(QStringLiteral("buttons/") + picture);
            else
                writePicture(QStringLiteral("buttons/") + picture, QColor(n, 0, 0));
            // Two lines for each id: the second continues the first, giving "b", a line break and
            // "y" in the middle. For a corrupt picture both lines must go.
            lines += QStringLiteral("%1|%2|t|a|b|c\r\n%1|%2|t|x|y|z\r\n").arg(n).arg(picture);
        }
        m_folder->writeAnsi(QStringLiteral("superstructures/buttons.txt"), lines);
        mdlLoad::LoadButtons(programPaths().file_buttons, imgPanel);

        const QVector<TagButton> &buttons = programTables().TagButtons;
        // 70 less 3 gives 67 pictures, and the table has 68 entries with its filler.
        QCOMPARE(imgPanel.count(), kButtons - corrupt.size());
        QCOMPARE(buttons.size(), imgPanel.count() + 1);
        int index = 0;
        for (int n = 1; n <= kButtons; ++n) {
            if (corrupt.contains(n))
                continue;
            // Counts the buttons that were kept: button 3 is at index 2, and button 41 at index
            // 39.
            ++index;
            QCOMPARE(buttons[index].id, n);
            QCOMPARE(buttons[index].image_index, index);
            QCOMPARE(buttons[index].text_center, QStringLiteral("b\r\ny"));
            // The red value was set to the button's number, so pictures that changed places while
            // being decoded would be noticed.
            QCOMPARE(imgPanel.picture(index).pixelColor(0, 0), QColor(n, 0, 0));
        }
    }

    // A picture whose suffix names another format than its content's still
    // gives its button.
    void pictureDecodedByContentWhenItsSuffixFails_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("PNG named .gif") << "b.gif" << QByteArray("PNG");
        QTest::newRow("PNG named .bmp") << "b.bmp" << QByteArray("PNG");
        QTest::newRow("BMP named .png") << "b.png" << QByteArray("BMP");
    }
    void pictureDecodedByContentWhenItsSuffixFails()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(QDir().mkpath(m_folder->filePath(QStringLiteral("buttons"))));
        // The format is passed explicitly; otherwise Qt would choose it by the suffix, and content
        // and name would agree.
        QVERIFY(image.save(m_folder->filePath(QStringLiteral("buttons/") + name), format.constData()));
        m_folder->writeAnsi(QStringLiteral("superstructures/buttons.txt"),
                            QStringLiteral("101|%1|t|<b>|x|</b>\r\n").arg(name));
        ImageList imgPanel;
        mdlLoad::LoadButtons(programPaths().file_buttons, imgPanel);
        QCOMPARE(imgPanel.count(), 1);
        QCOMPARE(programTables().TagButtons.size(), 2);
        QCOMPARE(imgPanel.picture(QStringLiteral("b101")).pixelColor(0, 0), QColor(Qt::blue));
    }

    // A picture is decoded as loading its file by name decodes it. The reader
    // of GIF pictures, asked without looking whether it can read the bytes,
    // makes a picture of 16x56562 of these, which loading by name refuses.
    void pictureDecodedAsLoadingByNameDoes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("picture");
        QTest::newRow("junk named .gif")
            << "b.gif" << QByteArray::fromHex("6162636465661000f2dc6800002cc521ff21ff2cdc64300a21f9043d") << false;
        QTest::newRow("GIF named .gif")
            << "b.gif"
            << QByteArray::fromHex("47494638396101000100800000000000ffffff2c00000000010001000002024401003b")
            << true;
    }
    void pictureDecodedAsLoadingByNameDoes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, picture);
        const QString path = m_folder->filePath(QStringLiteral("buttons/") + name);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        // The byte count is checked too, since a file cut short could be refused for the wrong
        // reason.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        ImageList byName;
        // Loading by name is the yardstick: it must first accept or refuse the bytes as the row
        // says, and the button loader is then compared with it.
        QCOMPARE(byName.add(path), picture);

        m_folder->writeAnsi(QStringLiteral("superstructures/buttons.txt"),
                            QStringLiteral("101|%1|t|<b>|x|</b>\r\n").arg(name));
        ImageList imgPanel;
        mdlLoad::LoadButtons(programPaths().file_buttons, imgPanel);
        QCOMPARE(imgPanel.count(), byName.count());
        // For the refused row both sides are null pictures, as an unknown key and a place past the
        // end give one.
        QCOMPARE(imgPanel.picture(QStringLiteral("b101")), byName.picture(1));
    }

    void buttonsReadAheadServeOnlyWhileTheFileReadsTheSame()
    {
        writePicture(QStringLiteral("buttons/a.png"), Qt::blue);
        writePicture(QStringLiteral("buttons/b.png"), Qt::green);
        const QString buttonsFile = QStringLiteral("superstructures/buttons.txt");
        m_folder->writeAnsi(buttonsFile, QStringLiteral("1|a.png|t|x|y|z\r\n2|b.png|t|x|y|z\r\n"));
        ImageList same;
        // The read-ahead is given the picture size of the very list that is filled afterwards.
        mdlLoad::LoadButtons(programPaths().file_buttons, same,
                             mdlLoad::LoadButtonsAhead(programPaths().file_buttons, same.pictureSize()));
        QCOMPARE(same.count(), 2);
        QCOMPARE(same.picture(QStringLiteral("b1")).pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(same.picture(QStringLiteral("b2")).pixelColor(0, 0), QColor(Qt::green));

        // The file changes between the two: the buttons are the ones it holds now.
        ImageList changed;
        const mdlLoad::ButtonsAhead ahead =
            mdlLoad::LoadButtonsAhead(programPaths().file_buttons, changed.pictureSize());
        // Waiting makes sure that the old text has been read before the file is rewritten;
        // otherwise the read-ahead might see the new one.
        ahead.wait();
        m_folder->writeAnsi(buttonsFile, QStringLiteral("1|b.png|new|x|y|z\r\n"));
        mdlLoad::LoadButtons(programPaths().file_buttons, changed, ahead);
        // Stale results would give two pictures and a blue b1. The file now has one line, and it
        // names the green b.png.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.picture(QStringLiteral("b1")).pixelColor(0, 0), QColor(Qt::green));
        QCOMPARE(programTables().TagButtons.size(), 2);
        QCOMPARE(programTables().TagButtons[1].tooltip, QStringLiteral("new"));
    }

    void buttonsReadAheadFollowTheirPictures_data()
    {
        QTest::addColumn<PictureChange>("change");
        QTest::newRow("a picture replaced") << PictureChange::Replaced;
        QTest::newRow("a picture removed") << PictureChange::Removed;
        QTest::newRow("a missing picture added") << PictureChange::Added;
    }

    // A picture that changes between the read-ahead and the load: the load
    // gives what it gives when nothing was read ahead.
    void buttonsReadAheadFollowTheirPictures()
    {
        QFETCH(PictureChange, change);
        writePicture(QStringLiteral("buttons/a.png"), Qt::blue);
        // In the "added" case b.png is missing during the read-ahead, so button 2 can only come
        // from the load itself.
        if (change != PictureChange::Added)
            writePicture(QStringLiteral("buttons/b.png"), Qt::green);
        m_folder->writeAnsi(QStringLiteral("superstructures/buttons.txt"),
                            QStringLiteral("1|a.png|t|x|y|z\r\n2|b.png|t|x|y|z\r\n"));
        const QString &file = programPaths().file_buttons;
        ImageList ahead;
        const mdlLoad::ButtonsAhead reading = mdlLoad::LoadButtonsAhead(file, ahead.pictureSize());
        reading.wait();
        switch (change) {
        case PictureChange::Replaced:
            writePicture(QStringLiteral("buttons/a.png"), Qt::red);
            break;
        case PictureChange::Removed:
            QVERIFY(QFile::remove(m_folder->filePath(QStringLiteral("buttons/b.png"))));
            break;
        case PictureChange::Added:
            writePicture(QStringLiteral("buttons/b.png"), Qt::green);
            break;
        }
        mdlLoad::LoadButtons(file, ahead, reading);
        // A copy, not a reference, because the second load below fills the same global table anew.
        const QVector<TagButton> buttonsAhead = programTables().TagButtons;

        ImageList afresh;
        mdlLoad::LoadButtons(file, afresh);
        QCOMPARE(ahead.count(), afresh.count());
        QCOMPARE(buttonsAhead.size(), programTables().TagButtons.size());
        for (qsizetype i = 1; i < buttonsAhead.size(); ++i)
            QCOMPARE(buttonsAhead.at(i).id, programTables().TagButtons.at(i).id);
        // After the removal b2 is in neither list, and two null pictures compare equal.
        for (const QString key : {QStringLiteral("b1"), QStringLiteral("b2")})
            QCOMPARE(ahead.picture(key), afresh.picture(key));
    }

    void buttonWithoutRecordDropsItsFurtherLines()
    {
        ImageList imgPanel;
        writePicture(QStringLiteral("buttons/b.png"));
        // The first 102 line has no picture and so makes no button. The later ones name a good
        // picture, but they count as continuations of 102 and are dropped with it. Their texts
        // must not end up on 101, the last button stored.
        m_folder->writeAnsi(QStringLiteral("superstructures/buttons.txt"),
                            QStringLiteral("101|b.png|Tip|<b>|x|</b>\r\n"
                                           "102|missing.png|t|<i>|y|</i>\r\n"
                                           "102|b.png|t|<u>|z|</u>\r\n"
                                           "102|b.png|t|<s>|w|</s>\r\n"));
        mdlLoad::LoadButtons(programPaths().file_buttons, imgPanel);
        const QVector<TagButton> &buttons = programTables().TagButtons;
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(imgPanel.count(), 1);
        QCOMPARE(buttons[1].text_before, QStringLiteral("<b>"));
        QCOMPARE(buttons[1].text_center, QStringLiteral("x"));
        QCOMPARE(buttons[1].text_after, QStringLiteral("</b>"));
    }

    void continuationBeforeAnyRecordIsDropped()
    {
        ImageList imgPanel;
        QVERIFY(imgPanel.add(writePicture(QStringLiteral("own.png"))));
        m_folder->writeAnsi(QStringLiteral("superstructures/buttons.txt"),
                            QStringLiteral("-1|b.png|t|<u>|z|</u>\r\n"));
        mdlLoad::LoadButtons(programPaths().file_buttons, imgPanel);
        // Although the list has a picture of its own, no blank entry was made for it: the table is
        // filled up only when a button is stored.
        QCOMPARE(programTables().TagButtons.size(), 1);
        QCOMPARE(programTables().TagButtons[0].text_center, QString());
    }

    void missingButtonsFileLeavesEntryZero()
    {
        ImageList imgPanel;
        QVERIFY(imgPanel.add(writePicture(QStringLiteral("own.png"))));
        // Leftover entries show whether the table is reset even though there is no file to read.
        programTables().TagButtons.resize(4);
        mdlLoad::LoadButtons(programPaths().file_buttons, imgPanel);
        QCOMPARE(programTables().TagButtons.size(), 1);
        QCOMPARE(imgPanel.count(), 1);
    }

    void imageListKeepsOrderAndKeys()
    {
        ImageList list(QSize(20, 20));
        m_folder->writeAnsi(QStringLiteral("pic.svg"),
                            QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" "
                                           "height=\"8\"><rect width=\"8\" height=\"8\" "
                                           "fill=\"#00ff00\"/></svg>"));
        QVERIFY(list.add(m_folder->filePath(QStringLiteral("pic.svg")), QStringLiteral("k")));
        // The same key again: both pictures stay, in the places 1 and 2, and the key now leads to
        // the later one, the red.
        QVERIFY(list.add(writePicture(QStringLiteral("red.png")), QStringLiteral("k")));
        QVERIFY(list.add(writePicture(QStringLiteral("blue.png"), Qt::blue)));
        // A failed add takes no place and registers no key, as the count and the lookup of "m"
        // confirm.
        QVERIFY(!list.add(m_folder->filePath(QStringLiteral("missing.png")), QStringLiteral("m")));
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.picture(1).size(), QSize(20, 20));
        // This point lies outside the drawing's own 8x8 area, so the picture cannot just have been
        // left in the corner of the 20x20 one.
        QCOMPARE(list.picture(1).pixelColor(10, 10), QColor(Qt::green));
        QCOMPARE(list.picture(3).pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(list.picture(QStringLiteral("k")).pixelColor(0, 0), QColor(Qt::red));
        // Places run from 1 to count(); 0 and 4 give a null picture instead of failing.
        QVERIFY(list.picture(0).isNull());
        QVERIFY(list.picture(4).isNull());
        QVERIFY(list.picture(QStringLiteral("m")).isNull());
        // The blue picture was added without a key, and an empty key must not find it.
        QVERIFY(list.picture(QString()).isNull());
    }
};

QTEST_MAIN(TestTagButtons)
#include "tst_tagbuttons.moc"
