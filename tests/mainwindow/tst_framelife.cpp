// The main window's life: placement, closing, the hand-over
// receiver, drops, and the menu bar it is built with.

#include "TempProgramFolder.h"

#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "documents/DocumentTable.h"
#include "controls/ControlGeometry.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QUrl>

// Builds frmMain objects and checks what they leave in the settings, the document table, the
// keyboard focus and their own widgets. The settings, the ProgramLoaded() flag and the document
// table are globals shared by the frame and the tests, so init() resets them before a test and
// cleanup() clears the last two after it. A test seeds these globals, builds a frame on the stack,
// calls a handler or sends an event, and compares the outcome. Focus tests must show and activate
// the window first. A function ending in _data supplies the rows for the test of the same name.
class TestFrameLife : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function, and again before every row of a data-driven
    // one, so no test depends on what an earlier test or row stored.
    void init()
    {
        // The settings object is reached by reference and outlives the frames. Assigning a fresh
        // one undoes the toggles and placements written by the previous test.
        programSettings() = ProgramSettings{};
        ProgramLoaded() = false;
        mdlFile::ClearDocumentTable();
    }
    // Runs even when a check failed and its test returned early, so a flag or a document set
    // halfway through does not reach the next test.
    void cleanup()
    {
        ProgramLoaded() = false;
        mdlFile::ClearDocumentTable();
    }

    // Follows mainWindow() through one life of the frame: null before construction, the frame's
    // address during it, null again after destruction. The inner block exists so that the
    // destructor runs before the last check.
    void oneInstanceIsReachable()
    {
        QCOMPARE(mainWindow(), nullptr);
        {
            frmMain frame;
            QCOMPARE(mainWindow(), &frame);
            // Document number 0 stands for no active document; the numbers given out by
            // AppendDocument() are compared against it in the hand-over tests.
            QCOMPARE(frame.document_active, 0);
            QVERIFY(frame.Caption().startsWith(QStringLiteral("Quillet Tarnwick")));
            QVERIFY(!frame.windowIcon().isNull());
        }
        QCOMPARE(mainWindow(), nullptr);
    }

    // For a window in the normal state, SaveWindowPosition() must copy the frame's own Left, Top,
    // Width and Height, in twips, and clear form_maxsize.
    void saveWindowPositionNormal()
    {
        frmMain frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Twips convert to pixels at 15 to 1, so these figures are whole pixels: position 100, 80
        // and size 800 by 600. Values that are not multiples of 15 could come back rounded and
        // fail the exact size checks below.
        frame.Move(1500, 1200, 12000, 9000);
        QCOMPARE(frame.WindowState(), 0);
        frame.SaveWindowPosition();
        const ProgramSettings &s = programSettings();
        QCOMPARE(s.form_maxsize, false);
        // The position is compared with what the frame reports, not with 1500 and 1200, because a
        // window manager may put the window elsewhere. The size is also pinned to the requested
        // numbers further down.
        QCOMPARE(s.form_left, frame.Left());
        QCOMPARE(s.form_top, frame.Top());
        QCOMPARE(s.form_width, frame.Width());
        QCOMPARE(s.form_height, frame.Height());
        QCOMPARE(s.form_width, 12000);
        QCOMPARE(s.form_height, 9000);
    }

    // A maximized window stores the flag and four zeros in place of its full-screen measurements,
    // so the earlier normal placement is overwritten.
    void saveWindowPositionMaximized()
    {
        frmMain frame;
        // Seeds that differ from the expected result: a false flag and non-zero numbers show that
        // the save really wrote true and 0.
        programSettings().form_maxsize = false;
        programSettings().form_left = 300;
        programSettings().form_width = 9000;
        frame.SetWindowState(2);
        frame.show();
        QCOMPARE(frame.WindowState(), 2);
        frame.SaveWindowPosition();
        const ProgramSettings &s = programSettings();
        QCOMPARE(s.form_maxsize, true);
        QCOMPARE(s.form_left, 0);
        QCOMPARE(s.form_top, 0);
        QCOMPARE(s.form_width, 0);
        QCOMPARE(s.form_height, 0);
    }

    // A minimized window has no placement worth storing, so SaveWindowPosition() must leave the
    // five stored values alone. The seeds below serve as both input and expected result.
    void saveWindowPositionMinimizedKeepsThePlacement()
    {
        frmMain frame;
        ProgramSettings &s = programSettings();
        s.form_maxsize = false;
        s.form_left = 150;
        s.form_top = 300;
        s.form_width = 9000;
        s.form_height = 6000;
        frame.show();
        // The frame is shown first and minimized afterwards, and the state is checked before
        // saving; otherwise an ignored minimize would send the save through the normal branch.
        frame.SetWindowState(1);
        QCOMPARE(frame.WindowState(), 1);
        frame.SaveWindowPosition();
        QCOMPARE(s.form_maxsize, false);
        QCOMPARE(s.form_left, 150);
        QCOMPARE(s.form_top, 300);
        QCOMPARE(s.form_width, 9000);
        QCOMPARE(s.form_height, 6000);
    }

    // With ProgramLoaded() still false from init(), close() is turned down, yet the placement has
    // been saved by the time it returns. The save therefore does not depend on the close
    // succeeding.
    void closeIsRefusedAndSavesThePlacement()
    {
        frmMain frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.Move(0, 0, 10500, 7500);
        // Set to the opposite of what a normal window stores, so finding false after close()
        // proves that the save ran on the refused path.
        programSettings().form_maxsize = true;
        // The exit sequence does nothing before the start-up has finished, so
        // the frame simply stays.
        QVERIFY(!frame.close());
        QVERIFY(frame.isVisible());
        QCOMPARE(programSettings().form_maxsize, false);
        QCOMPARE(programSettings().form_width, 10500);

        // Calls the handler directly to see its answer: cancel goes in as false and must come back
        // true, which is how the refusal is reported to the caller.
        bool cancel = false;
        frame.MDIForm_QueryUnload(cancel, 0);
        QVERIFY(cancel);
    }

    // The counterpart of the refused close: after AllowUnload() the same close() call succeeds and
    // hides the window, although ProgramLoaded() is still false.
    void allowUnloadLetsTheFrameClose()
    {
        frmMain frame;
        frame.show();
        frame.AllowUnload();
        QVERIFY(frame.close());
        QVERIFY(!frame.isVisible());
    }

    // The second start writes the path alone: the whole text is the path,
    // blanks and line breaks at its ends included.
    void readHandOverPathTakesTheWholeText_data()
    {
        // The one column is both the text written to the file and the path expected back, so
        // trimming, splitting or line-end conversion shows up as a difference.
        QTest::addColumn<QString>("content");
        QTest::newRow("bare") << "/tmp/a.htm";
        QTest::newRow("blank after") << "/tmp/a.htm ";
        QTest::newRow("blank before") << " /tmp/a.htm";
        // Both the carriage return and the line feed must survive. Reading the file in a text mode
        // that turns the pair into a single line feed would fail this row.
        QTest::newRow("line break after") << "/tmp/a.htm\r\n";
        QTest::newRow("inner blanks") << "/tmp/My Pages/a  b.htm";
        QTest::newRow("empty") << "";
    }
    // Writes the row's text and reads it back through the static ReadHandOverPath(), so no frame
    // is needed. The rows are plain ASCII, which keeps the ANSI code page out of the comparison.
    void readHandOverPathTakesTheWholeText()
    {
        QFETCH(QString, content);
        TempProgramFolder folder(false);
        folder.writeAnsi(QStringLiteral("tmp/send.txt"), content);
        QCOMPARE(frmMain::ReadHandOverPath(folder.filePath(QStringLiteral("tmp/send.txt"))), content);
    }

    // A missing file gives an empty string instead of an error. QCOMPARE treats a null and an
    // empty QString as equal, so the test accepts either form.
    void readHandOverPathOfAMissingFileIsEmpty()
    {
        TempProgramFolder folder(false);
        QCOMPARE(frmMain::ReadHandOverPath(folder.filePath(QStringLiteral("tmp/none.txt"))), QString());
    }

    // An empty hand-over file must leave the active document, the focus and the table as they
    // were. The test checks this twice, once by calling the handler and once through a real double
    // click.
    void emptyHandOverDoesNothing()
    {
        TempProgramFolder folder(false);
        folder.writeAnsi(QStringLiteral("tmp/send.txt"), QString());
        // A document that could take the focus.
        const int n = mdlFile::AppendDocument();
        documentTable().document_records[n].file_path = folder.filePath(QStringLiteral("a.htm"));
        frmMain frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks would mean nothing before this wait has succeeded.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        // The text box sits on the third pane of the service panel. The panel has to be shown and
        // that tab selected first, since a hidden widget cannot take the focus.
        frame.mnuView_ToolBar_Servise_Click();
        frame.sstServise->Select(3);
        frame.txtServiseScript->setFocus();
        // Confirms the starting point; without it the later focus checks could fail for a reason
        // unrelated to the hand-over.
        QCOMPARE(QApplication::focusWidget(), frame.txtServiseScript);

        frame.MDIForm_DblClick();
        QCOMPARE(frame.document_active, 0);
        QCOMPARE(QApplication::focusWidget(), frame.txtServiseScript);
        // One document was appended and the size is 2, because a cleared table still holds the
        // record at index 0. A third record would mean that the empty path had been opened.
        QCOMPARE(documentTable().document_records.size(), 2);

        // A double click on the empty document area runs the same handler.
        QTest::mouseDClick(frame.mdiArea->viewport(), Qt::LeftButton);
        QCOMPARE(frame.document_active, 0);
        QCOMPARE(QApplication::focusWidget(), frame.txtServiseScript);
    }

    // When the handed-over path equals the file_path of a document already in the table, the
    // handler makes that document active. The blanks in the folder and file names check that the
    // path is not cut at them.
    void handOverOfAnOpenDocumentActivatesIt()
    {
        TempProgramFolder folder(false);
        const QString path = folder.filePath(QStringLiteral("My Pages/index 1.htm"));
        folder.writeAnsi(QStringLiteral("My Pages/index 1.htm"), QStringLiteral("<p>"));
        folder.writeAnsi(QStringLiteral("tmp/send.txt"), path);
        // An extra document comes first, so the match is the second one. A handler that simply
        // activated the first document would not produce n.
        mdlFile::AppendDocument();
        const int n = mdlFile::AppendDocument();
        documentTable().document_records[n].file_path = path;
        frmMain frame;
        frame.MDIForm_DblClick();
        QCOMPARE(frame.document_active, n);
        // The hand-over file is left as it is.
        QCOMPARE(folder.readAnsi(QStringLiteral("tmp/send.txt")), path);
    }

    // The hand-over file exists but names a file that does not. The path must be dropped without
    // adding a document, so the last document number stays 0.
    void handOverOfAMissingFileChangesNothing()
    {
        TempProgramFolder folder(false);
        folder.writeAnsi(QStringLiteral("tmp/send.txt"), folder.filePath(QStringLiteral("none.htm")));
        frmMain frame;
        frame.document_active = 0;
        frame.MDIForm_DblClick();
        QCOMPARE(frame.document_active, 0);
        QCOMPARE(mdlFile::LastDocumentNumber(), 0);
    }

    // Dropped text that merely looks like a path is not a file drop, because the mime data holds
    // plain text and no URLs. A null pointer must be accepted as well, with the same lack of
    // effect.
    void droppingTextChangesNothing()
    {
        frmMain frame;
        QMimeData data;
        data.setText(QStringLiteral("/tmp/a.htm"));
        frame.MDIForm_OLEDragDrop(&data);
        frame.MDIForm_OLEDragDrop(nullptr);
        QCOMPARE(frame.document_active, 0);
        QCOMPARE(mdlFile::LastDocumentNumber(), 0);
    }

    // Compares the captions as one ordered list, so a missing, extra or moved menu fails too. The
    // ampersands mark the keyboard mnemonics and are part of the compared text.
    void theMenuBarHoldsTheSevenMenus()
    {
        frmMain frame;
        QStringList captions;
        for (QAction *a : frame.menuBar()->actions())
            captions << a->text();
        QCOMPARE(captions, (QStringList{"&Файл", "&Правка", "По&иск", "&Вид", "Се&рвис", "&Окна",
                                        "&Справка"}));
        // The submenu carries the same object name as the member that opens it, so code looking it
        // up by name relies on this.
        QCOMPARE(frame.mnuFile->menu()->objectName(), QStringLiteral("mnuFile"));
    }

    // Each row holds an action's object name, its exact caption and its shortcut in portable
    // spelling. An empty shortcut is a requirement as well: the item must have none.
    void menuItemsHaveTheirCaptionsAndShortcuts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        // The name doubles as the row's tag in the test output. Captions go through fromUtf8
        // because they hold Cyrillic letters, which fromLatin1 would turn into separate wrong
        // characters; names and shortcuts are ASCII.
        auto row = [](const char *name, const char *caption, const char *shortcut) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption)
                                << QString::fromLatin1(shortcut);
        };
        row("mnuFile_New", "Создать...", "Ctrl+N");
        row("mnuFile_Open", "Открыть...", "Ctrl+O");
        row("mnuFile_Magazine", "Недавние файлы", "");
        row("mnuFile_MagazinePr", "Недавние проекты", "");
        row("mnuFile_Save", "Сохранить", "Ctrl+S");
        row("mnuFile_SaveAll", "Сохранить все", "");
        row("mnuFile_SaveAs", "Сохранить как...", "");
        row("mnuFile_SaveCopy", "Сохранить копию...", "");
        row("mnuFile_Close", "Закрыть", "Ctrl+W");
        row("mnuFile_CloseAll", "Закрыть все", "");
        row("mnuFile_Print", "Печать документа", "");
        row("mnuFile_Exit", "Выход", "");
        row("mnuEdit_Undo", "Отменить", "Ctrl+Z");
        row("mnuEdit_Redo", "Вернуть", "Ctrl+Y");
        row("mnuEdit_Cut", "Вырезать", "Ctrl+X");
        row("mnuEdit_Copy", "Копировать", "Ctrl+C");
        row("mnuEdit_Paste", "Вставить", "Ctrl+V");
        row("mnuEdit_Del", "Удалить", "Del");
        row("mnuEdit_DelLine", "Удалить строку", "Ctrl+D");
        row("mnuEdit_SelectLine", "Выделить строку", "Ctrl+L");
        row("mnuEdit_SelectAll", "Выделить все", "Ctrl+A");
        row("mnuSearch_Find", "Найти...", "Ctrl+F");
        row("mnuSearch_FindNext", "Найти далее", "F3");
        row("mnuSearch_Replace", "Заменить...", "Ctrl+H");
        row("mnuSearch_GotoLine", "Перейти к строке...", "Ctrl+G");
        row("mnuView_ToolBar", "Панели инструментов", "");
        row("mnuView_ToolBar_Standart", "Стандартная панель", "");
        row("mnuView_ToolBar_Servise", "Служебная панель", "");
        row("mnuView_ToolBar_Tegs", "Панель кнопок", "");
        row("mnuView_ToolBar_Files", "Перечень файлов", "");
        row("mnuView_ToolBar_StatusBar", "Панель состояния", "");
        row("mnuView_Syntax", "Синтаксис", "");
        row("mnuView_CodeView", "Определение кодировки", "");
        row("mnuView_CodeView_File", "Кодировка файла", "");
        row("mnuView_CodeView_View", "Текущая кодировка", "");
        row("mnuView_Registr", "Регистр текста", "");
        row("mnuView_Registr_Alphabet", "Переключить алфавит", "Shift+F1");
        row("mnuView_Registr_Translit", "Транслит - Translit", "Shift+F2");
        row("mnuView_Registr_Big", "ВЕРХНИЙ РЕГИСТР", "Shift+F3");
        row("mnuView_Registr_Small", "нижний регистр", "Shift+F4");
        row("mnuView_Registr_First", "Как В Заголовках", "Shift+F5");
        row("mnuView_Registr_Switch", "пЕРЕКЛЮЧИТЬ рЕГИСТР", "Shift+F6");
        row("mnuView_Registr_Text", "Как в предложениях", "");
        row("mnuView_Space", "Удаление пробелов", "");
        row("mnuView_Space_Double", "Двойные пробелы", "Ctrl+F1");
        row("mnuView_Space_LineStart", "В начале строк", "Ctrl+F2");
        row("mnuView_Space_LineEnd", "В конце строк", "Ctrl+F3");
        row("mnuView_Lines", "Операции над строками", "");
        row("mnuView_Line_Join", "Объединение строк", "");
        row("mnuView_Line_DelEmpty", "Удаление пустых строк", "");
        row("mnuView_OuterBrowser", "Просмотр в браузере", "F11");
        row("mnuView_EditBrowser", "Редактор/Просмотр", "F12");
        row("mnuView_ViewSpace", "Непечатные символы", "");
        row("mnuView_WorkPanel", "Рабочая панель", "");
        row("mnuServis_Setting", "Параметры...", "");
        row("mnuServis_Advice", "Полезные советы", "");
        row("mnuServis_SelColor", "Выбрать HTML-цвет...", "");
        row("mnuServis_Code", "Изменить кодировку...", "");
        row("mnuServis_FileInset", "Вставить из файла...", "");
        row("mnuWindows_Cascade", "Каскадом", "");
        row("mnuWindows_Horizontal", "Сверху вниз", "");
        row("mnuWindows_Vertical", "Слева направо", "");
        row("mnuWindows_Max", "Развернуть", "");
        row("mnuWindows_Min", "Свернуть все", "");
        row("mnuWindows_Arrange", "Упорядочить все", "");
        row("mnuHelp_HelpQuillet", "Справка по программе", "");
        row("mnuHelp_Files", "Справочники", "");
        row("mnuHelp_Email", "Написать письмо автору", "");
        row("mnuHelp_Site", "Сайт программы", "");
        row("mnuHelp_Gb", "Гостевая книга программы", "");
        row("mnuHelp_Tester", "Тестеры-сподвижники", "");
        row("mnuHelp_User", "Автор ждет...", "");
        row("mnuHelp_About", "О программе", "");
        // Has the caption of mnuEdit_Undo but no shortcut. Qt treats a key sequence shared by two
        // active actions as ambiguous and triggers neither, so the keys belong to the menu bar
        // item alone.
        row("mnuPopupText_Undo", "Отменить", "");
        row("mnuPopupText_Browser", "Режим просмотра", "");
        row("mnuPopupText_SelLine", "Выделить строку", "");
        row("mnuPopupText_FindNext", "Найти далее", "");
        row("mnuPopupFiles_FileSel", "Выбранный файл", "");
        row("mnuPopupFiles_FileSel_OpenAdd", "Открыть и добавить в проект", "");
        row("mnuPopupFiles_DirSel", "Выбранный каталог", "");
        row("mnuPopupFiles_DirSel_OpenAddFiles", "Открыть все файлы и добавить их в проект", "");
        row("mnuPopupFiles_Dir", "Текущий каталог", "");
        row("mnuPopupFiles_Dir_AddDir", "Добавить каталог в проект", "");
        row("mnuPopupFiles_RefreshDir", "Обновить содержание", "");
        row("mnuPopupFiles_RefreshList", "Обновить содержание", "");
        row("mnuPopupColor_Expand", "Раскрыть узел", "");
        row("mnuPopupColor_Coll", "Закрыть узел", "");
        row("mnuPopupColor_Paste", "Вставить HTML-цвет", "");
        row("mnuPopupColor_Paste2", "Вставить название цвета", "");
        row("mnuPopupColor_Refresh", "Обновить содержание", "");
        row("mnuPopupPhrase_Paste", "Вставить содержание", "");
        row("mnuPopupPhrase_Paste2", "Вставить название", "");
        row("mnuPopupScript_Paste", "Вставить содержание", "");
        row("mnuPopupScript_Refresh", "Обновить содержание", "");
    }
    // Builds a new frame for the row and finds the action by object name at any depth, so the test
    // does not care which menu holds it.
    void menuItemsHaveTheirCaptionsAndShortcuts()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        frmMain frame;
        QAction *action = frame.findChild<QAction *>(name);
        // Stops the row with the missing name in the message; the lines below would otherwise
        // dereference a null pointer.
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), caption);
        // PortableText gives the same spelling on different platforms and in different languages,
        // which lets the rows use fixed strings such as Ctrl+N.
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    }

    // A menu array starts with one item at index 0, which the frame builds itself. An upper bound
    // of 0 therefore means one item, not an empty array.
    void itemArraysStartWithTheirItemZero()
    {
        frmMain frame;
        const struct
        {
            MenuArray *array;
            const char *caption;
        } arrays[] = {
            {frame.mnuFile_Magazine_File, "(пусто)"},
            {frame.mnuFile_MagazinePr_Project, "(пусто)"},
            {frame.mnuWindows_File, "(пусто)"},
            {frame.mnuView_CodeView_File_List, "(пусто)"},
            {frame.mnuView_CodeView_View_List, "(пусто)"},
            {frame.mnuView_Syntax_Lang, "(пусто)"},
            {frame.mnuHelp_File, "-"},
        };
        for (const auto &a : arrays) {
            QVERIFY(a.array);
            QCOMPARE(a.array->UBound(), 0);
            QCOMPARE(a.array->caption(0), QString::fromUtf8(a.caption));
            // An action's visibility is its own flag and does not depend on the menu being open,
            // so it can be read on a frame that has not been shown.
            QVERIFY(a.array->item(0)->isVisible());
        }
        QVERIFY(!frame.mnuWindows_File->item(0)->isEnabled());
        QVERIFY(frame.mnuHelp_File->item(0)->isSeparator());
        QVERIFY(!frame.mnuHelp_Files->isEnabled());
        QVERIFY(!frame.mnuView_Registr_Text->isVisible());
        // The window list follows the two named separators.
        const QList<QAction *> items = frame.mnuWindows->menu()->actions();
        QVERIFY(items.indexOf(frame.mnuWindows_Line2) < items.indexOf(frame.mnuWindows_File->item(0)));
        QVERIFY(items.indexOf(frame.mnuWindows_Line1) < items.indexOf(frame.mnuWindows_Max));
    }

    // A new frame must have its menu marks and its bars in agreement: unchecked and hidden. Since
    // a bar command toggles, a mark that started checked would make the first click hide the bar.
    void barItemsStartUncheckedWithTheirBarsHidden()
    {
        frmMain frame;
        for (QAction *a : {frame.mnuView_ToolBar_Standart, frame.mnuView_ToolBar_Servise,
                           frame.mnuView_ToolBar_Tegs, frame.mnuView_ToolBar_Files,
                           frame.mnuView_ToolBar_StatusBar}) {
            QVERIFY(a->isCheckable());
            QVERIFY(!a->isChecked());
        }
        // Uses isHidden() because isVisible() is false for anything inside a frame not yet shown,
        // and so would say nothing about the bars themselves.
        QVERIFY(frame.picToolbar->isHidden());
        QVERIFY(frame.picMain->isHidden());
        QVERIFY(frame.picServise->isHidden());
        QVERIFY(frame.picFiles->isHidden());
        QVERIFY(frame.sttMain->isHidden());
    }

    // Triggering a checkable action makes Qt flip its mark before the handler runs, while a direct
    // call of such a handler flips it too. If both took effect on one click, the mark would end
    // where it began; mark, setting and bar must move together.
    void aMenuClickTogglesTheMarkOnce()
    {
        frmMain frame;
        frame.show();
        frame.mnuView_ToolBar_StatusBar->trigger();
        QVERIFY(frame.mnuView_ToolBar_StatusBar->isChecked());
        QVERIFY(programSettings().status);
        QVERIFY(!frame.sttMain->isHidden());
        frame.mnuView_ToolBar_StatusBar->trigger();
        QVERIFY(!frame.mnuView_ToolBar_StatusBar->isChecked());
        QVERIFY(!programSettings().status);
        QVERIFY(frame.sttMain->isHidden());
    }

    // With no document open, the strip keeps one placeholder tab at index 1, so code counting tabs
    // gets 1 here and not 0. Alignment 2 with placement 1 is the bottom position; at the top the
    // pair is 1 and 0.
    void documentTabsStartWithNothing()
    {
        frmMain frame;
        QCOMPARE(frame.tbsFiles->Count(), 1);
        QCOMPARE(frame.tbsFiles->Key(1), QStringLiteral("nothing"));
        QCOMPARE(frame.tbsFiles->Caption(1), QStringLiteral("файлов нет"));
        QCOMPARE(frame.FilesStripAlign(), 2);
        QCOMPARE(frame.tbsFiles->Placement(), 1);
    }

    void statusBarHasFourPanels()
    {
        frmMain frame;
        QCOMPARE(frame.sttMain->PanelCount(), 4);
        frame.sttMain->SetPanelText(2, QStringLiteral("09:05 - Файл /tmp/a.htm сохранен"));
        QCOMPARE(frame.sttMain->PanelText(2), QStringLiteral("09:05 - Файл /tmp/a.htm сохранен"));
        // With four panels, index 5 lies past the end: writing to it is ignored and reading it
        // gives an empty string, without failing.
        frame.sttMain->SetPanelText(5, QStringLiteral("x"));
        QCOMPARE(frame.sttMain->PanelText(5), QString());
        frame.sttMain->ClearPanels();
        QCOMPARE(frame.sttMain->PanelText(2), QString());
    }

    // Checks the five service tabs, then that selecting one shows its pane alone and stores its
    // number.
    void serviceTabsAndPanes()
    {
        frmMain frame;
        const QStringList keys{"files", "project", "script", "phrase", "color"};
        const QStringList captions{"Менеджер файлов", "Управление проектов", "Дерево скриптов",
                                   "Дерево автотекста", "Дерево цветов"};
        QCOMPARE(frame.sstServise->Count(), 5);
        for (int i = 1; i <= 5; ++i) {
            // The strip counts from 1, while the lists and the QTabBar behind it count from 0,
            // hence i - 1. Tab 3, for instance, has key "script" at list index 2.
            QCOMPARE(frame.sstServise->Key(i), keys.at(i - 1));
            QCOMPARE(frame.sstServise->Caption(i), captions.at(i - 1));
            // The tab shows its caption (shortened when the panel is narrow),
            // the whole caption being its tip.
            QCOMPARE(frame.sstServise->tabBar()->tabText(i - 1), captions.at(i - 1));
            QCOMPARE(frame.sstServise->tabBar()->tabToolTip(i - 1), captions.at(i - 1));
        }
        QWidget *panes[] = {frame.picServiseFile, frame.picServiseProject, frame.picServiseScript,
                            frame.picServisePhrase, frame.picServiseColor};
        for (int i = 1; i <= 5; ++i) {
            frame.sstServise->Select(i);
            // The chosen tab is stored although ProgramLoaded() is false at this point.
            QCOMPARE(programSettings().panel_servis, i);
            // For i = 3 the pane at index 2 must be shown and the other four hidden, so a pane
            // left over from the previous selection is caught.
            for (int j = 0; j < 5; ++j)
                QCOMPARE(!panes[j]->isHidden(), j == i - 1);
        }
        QCOMPARE(frame.lblServiseColor()->text(), QStringLiteral("Цвет не выбран"));
        QCOMPARE(frame.lblServiseScriptCaption->text(), QStringLiteral("Дерево скриптов"));
        QCOMPARE(frame.lblServisePhraseCaption()->text(), QStringLiteral("Дерево автотекста"));
        QCOMPARE(frame.lblServiseColorCaption()->text(), QStringLiteral("Дерево цветов"));
        QVERIFY(frame.lstVBFile->isHidden());
        QCOMPARE(frame.imgTree.count(), 3);
        QVERIFY(frame.imgPanel.count() >= 1);
        QCOMPARE(frame.tlbPathUp->Key(1), QStringLiteral("updir"));
    }

    // With no document to return to, switching service tabs must hand the focus to the frame
    // itself, so that typing does not stay in the pane being left.
    void aServiceTabClickWithoutDocumentFocusesTheFrame()
    {
        frmMain frame;
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        frame.mnuView_ToolBar_Servise_Click();
        ProgramLoaded() = true;
        frame.sstServise->Select(3);
        // The focus is placed by hand after tab 3 is selected, because a tab change moves the
        // focus itself. The switch to tab 4 is then the step under test.
        frame.txtServiseScript->setFocus();
        QCOMPARE(QApplication::focusWidget(), frame.txtServiseScript);
        frame.sstServise->Select(4);
        QCOMPARE(QApplication::focusWidget(), &frame);
    }
};

// Supplies main() with a QApplication and runs the private slots. The .moc file is included below
// because a class with Q_OBJECT declared in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(TestFrameLife)
#include "tst_framelife.moc"
