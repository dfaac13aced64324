// The New dialog: kinds and templates listed with their icons from the data
// files as they are when the dialog opens, the tab that opens, creating a
// document of a kind or from a template, a missing template, and the place,
// size and tab that survive in the settings.

#include "filebrowse/frmFileNew.h"

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/SimpleTables.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageApply.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"
#include "documents/frmContent.h"
#include "controls/TabStrip.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"

#include "TempProgramFolder.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Fields are split by bars: icon file, language, file name, caption. The second record names an
// icon that isn't there, so listing must cope with a kind without a picture. Rows of the list
// count from 0 and records from 1, so row 2 is the record for notes.txt.
const QString kKinds = QStringLiteral("html.png | HTML | new.html | Страница HTML\n"
                                      "nothing.png | CSS | style.css | Стили без значка\n"
                                      "txt.png | Text | notes.txt | Заметки\n");
// A fifth field names the template's own file, looked up in the templates folder. page.php exists
// there and missing.txt does not; the second record is listed all the same, and its absence shows
// only when a document is made from it.
const QString kTemplates = QStringLiteral("php.png | PHP | index.php | Страница PHP | page.php\n"
                                          "txt.png | Text | readme.txt | Описание | missing.txt\n");

// Keys sit in Qt::UserRole as "k" and the record's number, so "k1" is the record at index 1 of the
// program's table.
QStringList keys(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->data(Qt::UserRole).toString();
    return out;
}

QStringList captions(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// An item given no picture returns a null icon, which is how a record with a missing icon file
// shows up here.
QList<bool> hasIcons(const QListWidget *list)
{
    QList<bool> out;
    for (int i = 0; i < list->count(); ++i)
        out << !list->item(i)->icon().isNull();
    return out;
}

} // namespace

// Qt Test runs init and cleanup around each test function and again around each data row, so rows
// share no documents, settings or files. Tests may edit the data files before opening the dialog,
// which reads them while it is being built.
class TestFrmFileNew : public QObject
{
    Q_OBJECT

private:
    // Declared before the main window, so that even without cleanup the window is destroyed first,
    // while its folder still exists.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<frmMain> m_frame;
    // Filled by the hook set in init, which captures this object; cleanup takes the hook away
    // again.
    QList<MessageBox::Request> m_boxes;

    // Takes a full path from programPaths() and cuts off as many characters as the temporary
    // folder's path has, since writeAnsi wants the path within that folder. The file must
    // therefore lie in that folder; nothing here checks it.
    void writeData(const QString &file, const QString &text)
    {
        m_folder->writeAnsi(file.mid(m_folder->path().size()), text);
    }

    // Loads the dialog and shows it without making it modal.
    frmFileNew *openDialog()
    {
        // The caller ends the dialog's life: with release, or by creating a document, after which
        // the program deletes it itself. Calling release after a successful creation would delete
        // it twice.
        auto *dialog = new frmFileNew(m_frame.get());
        dialog->show();
        return dialog;
    }

    // Passing a null receiver runs the pending deferred deletions of all objects, so nothing left
    // from this dialog lingers into the next opening in the same test.
    static void release(frmFileNew *dialog)
    {
        delete dialog;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Making a row current also selects it in a single-selection list, and creating goes by the
    // selection.
    static void choose(QListWidget *list, int row)
    {
        list->setCurrentRow(row);
    }

private slots:
    // The order matters: the temporary folder comes first because the paths used below lead into
    // it, then the tables are emptied and loaded, the languages last among them, and only then is
    // the main window built. The flag that the program is loaded is set once the window is up.
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        // Settings and tables are global, so a tab number or an icon index from the previous test
        // would carry over if they were not replaced by fresh ones.
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        mdlLoad::LoadFiltersFiles(programPaths().file_filtersfiles);
        languageTables() = LanguageTables{};
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
        mdlFile::ClearDocumentTable();
        writeData(programPaths().file_newfiles, kKinds);
        writeData(programPaths().file_templates, kTemplates);
        m_boxes.clear();
        // Answers at once with Ok, so a message box cannot halt the run waiting for a user, and
        // keeps the request for the test to examine.
        MessageBox::installTestHook([this](const MessageBox::Request &request) {
            m_boxes.append(request);
            return MessageBox::Answer::Ok;
        });
        m_frame = std::make_unique<frmMain>();
        m_frame->resize(900, 700);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        ProgramLoaded() = true;
    }

    // Undoes init roughly backwards. The window goes before the document table is cleared, with
    // the deferred deletions run in between, and the folder goes last, when nothing that used its
    // files is left.
    void cleanup()
    {
        ProgramLoaded() = false;
        // A failed check returns from the test before its release call, so a dialog may still be
        // open here. When there is none, deleting the null pointer does nothing.
        delete fileNewDialog();
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        MessageBox::removeTestHook();
        m_folder.reset();
    }

    void listsKindsAndTemplatesWithTheirIcons()
    {
        frmFileNew *dialog = openDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Создать файл"));
        QCOMPARE(keys(dialog->lstStandart), QStringList({"k1", "k2", "k3"}));
        QCOMPARE(captions(dialog->lstStandart),
                 QStringList({"Страница HTML", "Стили без значка", "Заметки"}));
        QCOMPARE(hasIcons(dialog->lstStandart), QList<bool>({true, false, true}));
        QCOMPARE(keys(dialog->lstPattern), QStringList({"k1", "k2"}));
        QCOMPARE(captions(dialog->lstPattern), QStringList({"Страница PHP", "Описание"}));
        QCOMPARE(hasIcons(dialog->lstPattern), QList<bool>({true, true}));

        // One image list for both: the missing icon takes no place and its
        // record keeps index 0.
        const ProgramTables &t = programTables();
        // Indices count from 1 and run on from kinds to templates: the kinds get 1, 0 and 2, the
        // templates 3 and 4. txt.png appears in both files and is added twice, as 2 and 4, so the
        // list ends with 4 pictures.
        QCOMPARE(t.NewFileKinds.at(1).icon_index, 1);
        QCOMPARE(t.NewFileKinds.at(2).icon_index, 0);
        QCOMPARE(t.NewFileKinds.at(3).icon_index, 2);
        QCOMPARE(t.Templates.at(1).icon_index, 3);
        QCOMPARE(t.Templates.at(2).icon_index, 4);
        QCOMPARE(dialog->imgBig.count(), 4);
        QCOMPARE(dialog->imgBig.picture(1).size(), QSize(32, 32));
        release(dialog);

        // The next opening reads the edited data files.
        writeData(programPaths().file_newfiles, QStringLiteral("js.png | JavaScript | a.js | Сценарий\n"));
        writeData(programPaths().file_templates, QString());
        dialog = openDialog();
        QCOMPARE(captions(dialog->lstStandart), QStringList({"Сценарий"}));
        QCOMPARE(dialog->lstPattern->count(), 0);
        // The index starts at 1 again, so the records and pictures of the earlier opening are
        // replaced and not added to.
        QCOMPARE(programTables().NewFileKinds.at(1).icon_index, 1);
        release(dialog);
    }

    // A caption too long for one line shows whole, wrapped in the lines a
    // cell of the grid needs under its picture.
    void longCaptionsShowWhole()
    {
        const QString caption = QStringLiteral("Текстовый файл с описанием проекта");
        writeData(programPaths().file_templates,
                  QStringLiteral("txt.png | Text | readme.txt | %1 | readme.txt\n").arg(caption));
        frmFileNew *dialog = openDialog();
        const QListWidget *list = dialog->lstPattern;
        const QSize cell = list->gridSize();
        // Measures the caption wrapped at a width 8 pixels less than the cell. The height of 1000
        // is just ample room; the height of the returned rectangle is what the wrapped lines take.
        // Picture and text together must stay below the cell's height.
        const QRect wrapped = list->fontMetrics().boundingRect(QRect(0, 0, cell.width() - 8, 1000),
                                                               Qt::AlignHCenter | Qt::TextWordWrap, caption);
        QVERIFY2(list->iconSize().height() + wrapped.height() < cell.height(),
                 qPrintable(QStringLiteral("%1 + %2 >= %3")
                                .arg(list->iconSize().height()).arg(wrapped.height()).arg(cell.height())));
        release(dialog);
    }

    // Tabs count from 1, and "shown" holds the name of the list that must be visible. Creating is
    // possible when that list has an entry.
    void opensOnTheStoredTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("templatesEmpty");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("canCreate");

        QTest::newRow("kinds") << 1 << false << "lstStandart" << true;
        QTest::newRow("templates") << 2 << false << "lstPattern" << true;
        QTest::newRow("templates, none listed") << 2 << true << "lstPattern" << false;
    }

    void opensOnTheStoredTab()
    {
        QFETCH(int, tab);
        QFETCH(bool, templatesEmpty);
        QFETCH(QString, shown);
        QFETCH(bool, canCreate);

        // init has written the file, so it must go before the dialog is built. A missing file
        // gives an empty list and no error.
        if (templatesEmpty)
            QFile::remove(programPaths().file_templates);
        programSettings().new_dialog = tab;
        frmFileNew *dialog = openDialog();
        QCOMPARE(dialog->tbsTypeDoc->SelectedIndex(), tab);
        QCOMPARE(dialog->lstStandart->isVisible(), shown == QLatin1String("lstStandart"));
        QCOMPARE(dialog->lstPattern->isVisible(), shown == QLatin1String("lstPattern"));
        QCOMPARE(dialog->cmmCreat->isEnabled(), canCreate);

        // Switching tabs follows the same rule.
        dialog->tbsTypeDoc->Select(3 - tab);
        QCOMPARE(dialog->lstStandart->isVisible(), shown != QLatin1String("lstStandart"));
        // 3 - tab turns 1 into 2 and 2 into 1. Coming from tab 2 the kinds are shown, which are
        // filled in all rows, so the button is enabled; coming from tab 1 it depends on the
        // templates.
        QCOMPARE(dialog->cmmCreat->isEnabled(), tab == 2 || !templatesEmpty);
        release(dialog);
    }

    void createsADocumentOfAKind()
    {
        frmFileNew *dialog = openDialog();
        // Turns null when the dialog is destroyed, which makes it possible to test for that
        // without touching a dead pointer.
        QPointer<frmFileNew> watch = dialog;
        choose(dialog->lstStandart, 2);
        dialog->cmmCreat_Click();
        // The dialog is deleted through the event loop, not inside the click; without this call
        // the pointer checked below could still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(mdlFile::LastDocumentNumber(), 1);
        const DocumentRecord &record = documentTable().document_records[1];
        // The number goes between the base name and the extension: notes.txt becomes notes1.txt.
        QCOMPARE(record.file_name, QStringLiteral("notes1.txt"));
        QCOMPARE(record.syntax, mdlLanguage::FindLanguage(QStringLiteral("Text")));
        QVERIFY(documentTable().documents[1]->txtContent->text().isEmpty());
        // The documents subsystem unloaded the dialog.
        QVERIFY(watch.isNull());
        QCOMPARE(fileNewDialog(), nullptr);
        QCOMPARE(programSettings().new_dialog, 1);
    }

    // A NUL byte in the data file never reaches the document's name or the
    // main window's title, where the window system would cut the title; other
    // control characters are the file's own and stay.
    void nulOfTheKindsFileStaysOut()
    {
        // This record has no blanks around the bars, unlike the ones above, and its fields read
        // the same. One NUL sits inside the file name and one at the end of the caption.
        writeData(programPaths().file_newfiles,
                  QStringLiteral("txt.png|Text|no") + QChar(u'\0')
                      + QStringLiteral("tes\x01.txt|Заметки") + QChar(u'\0') + QStringLiteral("\r\n"));
        frmFileNew *dialog = openDialog();
        QCOMPARE(dialog->lstStandart->item(0)->text(), QStringLiteral("Заметки"));
        choose(dialog->lstStandart, 0);
        dialog->cmmCreat_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Written in two pieces because a hex escape takes in all hex digits after it: "\x011"
        // would be one character, not \x01 followed by 1.
        const QString name = QStringLiteral("notes\x01") + QStringLiteral("1.txt");
        QCOMPARE(mdlFile::LastDocumentNumber(), 1);
        QCOMPARE(documentTable().document_records[1].file_name, name);
        QVERIFY2(m_frame->windowTitle().contains(name), qPrintable(m_frame->windowTitle()));
    }

    void createsADocumentFromATemplateByDoubleClick()
    {
        programSettings().new_dialog = 2;
        frmFileNew *dialog = openDialog();
        QPointer<frmFileNew> watch = dialog;
        QListWidget *list = dialog->lstPattern;
        // The item's rectangle is only dependable once the window is on screen and its layout
        // events have been handled.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCoreApplication::processEvents();
        const QRect first = list->visualItemRect(list->item(0));
        // The first click of a double click is a plain click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // One document after the click and the double click together: the plain click alone must
        // create nothing.
        QCOMPARE(mdlFile::LastDocumentNumber(), 1);
        const DocumentRecord &record = documentTable().document_records[1];
        QCOMPARE(record.file_name, QStringLiteral("index1.php"));
        QCOMPARE(record.syntax, mdlLanguage::FindLanguage(QStringLiteral("PHP")));
        const QString templateText = m_folder->readAnsi(QStringLiteral("templates/page.php"));
        // Without this check an unreadable template and an empty document would compare as equal.
        QVERIFY(!templateText.isEmpty());
        QCOMPARE(documentTable().documents[1]->txtContent->text(), templateText);
        QVERIFY(watch.isNull());
        QCOMPARE(programSettings().new_dialog, 2);
    }

    void missingTemplateKeepsTheDialogOpen()
    {
        programSettings().new_dialog = 2;
        frmFileNew *dialog = openDialog();
        choose(dialog->lstPattern, 1);
        dialog->cmmCreat_Click();
        // Had the failed attempt scheduled the dialog for deletion, it would go here, and the
        // checks below would notice.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.at(0).text, QStringLiteral("К сожалению, требуемый шаблон не найден.\r\n"
                                                    "Проверьте настройки шаблонов."));
        QCOMPARE(m_boxes.at(0).title, QStringLiteral("Ошибка чтения"));
        QCOMPARE(m_boxes.at(0).icon, MessageBox::Icon::Critical);
        QCOMPARE(mdlFile::LastDocumentNumber(), 0);
        QCOMPARE(fileNewDialog(), dialog);
        QVERIFY(dialog->isVisible());
        release(dialog);
    }

    void theItemUnderTheMouseIsChosen()
    {
        frmFileNew *dialog = openDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCoreApplication::processEvents();
        QListWidget *list = dialog->lstStandart;
        QCOMPARE(list->currentRow(), 0);
        const QPoint third = list->visualItemRect(list->item(2)).center();
        // Built by hand with no button pressed and sent straight to the viewport, which receives
        // an item view's mouse events, so the test doesn't depend on where the real pointer is.
        QMouseEvent move(QEvent::MouseMove, third, list->viewport()->mapToGlobal(third),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &move);
        QCOMPARE(list->currentRow(), 2);
        QVERIFY(list->item(2)->isSelected());
        // The picture beside the buttons shows the chosen item's icon.
        QCOMPARE(dialog->imgPicture->pixmap().toImage(),
                 list->item(2)->icon().pixmap(32, 32).toImage());
        release(dialog);
    }

    void nothingChosenCreatesNothing()
    {
        frmFileNew *dialog = openDialog();
        // Clears the selection but leaves row 0 current, so this passes only if creating looks at
        // the selection and not at the current row.
        dialog->lstStandart->clearSelection();
        dialog->cmmCreat_Click();
        QCOMPARE(mdlFile::LastDocumentNumber(), 0);
        QVERIFY(dialog->isVisible());
        release(dialog);
    }

    void keepsPlaceSizeAndTabBetweenOpenings_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("Enter on a focused Cancel") << "enter";
        QTest::newRow("window frame") << "close";
    }

    // Places and sizes are stored at 15 units to the pixel: 1500, 750, 9000 and 6000 open the
    // dialog at 100, 50 with a size of 600 by 400.
    void keepsPlaceSizeAndTabBetweenOpenings()
    {
        QFETCH(QString, closing);
        ProgramSettings &s = programSettings();
        s.filenew_left = 1500;
        s.filenew_top = 750;
        s.filenew_width = 9000;
        s.filenew_height = 6000;
        s.new_dialog = 1;

        bool shown = false;
        QRect placed;
        QRect outer;
        // ShowNewDialog returns only after the dialog is closed, so these steps are queued
        // beforehand and run in the dialog's own event loop. A failed check in here leaves just
        // the lambda, hence the flag tested afterwards.
        QTimer::singleShot(0, [&] {
            frmFileNew *dialog = fileNewDialog();
            QVERIFY(dialog && dialog->isModal());
            shown = true;
            placed = dialog->frameGeometry();
            dialog->move(120, 80);
            dialog->resize(700, 450);
            // move places the frame, but resize sets the size inside it, so the outer size has to
            // be read back and cannot be assumed to be 700 by 450.
            outer = dialog->frameGeometry();
            dialog->tbsTypeDoc->Select(2);
            if (closing == QLatin1String("cancel"))
                QTest::mouseClick(dialog->cmmCancel, Qt::LeftButton);
            else if (closing == QLatin1String("escape"))
                QTest::keyClick(dialog, Qt::Key_Escape);
            else if (closing == QLatin1String("enter"))
                QTest::keyClick(dialog->cmmCancel, Qt::Key_Return);
            else
                dialog->close();
        });
        frmFileNew::ShowNewDialog(m_frame.get());
        QVERIFY(shown);
        QCOMPARE(fileNewDialog(), nullptr);
        // The settings hold the outer place, frame and title bar included.
        QCOMPARE(placed, QRect(100, 50, 600, 400));
        // If the platform drew no frame, inner and outer size would be equal and the checks below
        // could not tell which was stored.
        QVERIFY(outer.width() > 700 && outer.height() > 450);
        // 120 * 15 = 1800 and 80 * 15 = 1200.
        QCOMPARE(s.filenew_left, 1800);
        QCOMPARE(s.filenew_top, 1200);
        QCOMPARE(s.filenew_width, outer.width() * 15);
        QCOMPARE(s.filenew_height, outer.height() * 15);
        QCOMPARE(s.new_dialog, 2);

        // Completes the round trip: the stored units, divided by 15 again, must give the same
        // outer rectangle to the pixel.
        frmFileNew *again = openDialog();
        QCOMPARE(again->frameGeometry(), outer);
        QCOMPARE(again->tbsTypeDoc->SelectedIndex(), 2);
        release(again);
    }

    void cannotBeMadeSmallerThanItsLeastSize()
    {
        // 1500 units are 100 pixels, below the least size in both directions, so the stored size
        // must be raised on opening.
        programSettings().filenew_width = 1500;
        programSettings().filenew_height = 1500;
        frmFileNew *dialog = openDialog();
        // The least size is that of the frame.
        QCOMPARE(dialog->frameGeometry().size(), QSize(550, 350));
        // The same limit has to hold for a later resize, where the size asked for is that of the
        // inside and the one checked includes the frame.
        dialog->resize(200, 100);
        QCOMPARE(dialog->frameGeometry().size(), QSize(550, 350));
        release(dialog);
    }
};

QTEST_MAIN(TestFrmFileNew)
#include "tst_frmfilenew.moc"
