// frmMain: toolbars, tag toolbar, tab strips and panel visibility.

#include "mainwindow/frmMain.h"

#include "core/DataTables.h"
#include "core/FillMainWindow.h"
#include "core/ProgramSettings.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentTabs.h"
#include "documents/frmContent.h"
#include "controls/ControlGeometry.h"
#include "core/ProgramState.h"
#include "core/SystemDialogsAndShell.h"
#include "platform/Shell.h"

#include <QAction>
#include <QDockWidget>
#include <QFileInfo>

#include <cmath>
#include <iterator>

namespace {

// The pictures of tlbMenuFile and tlbMenuAction, in the order of imgMenu.
const char *const kMenuPictures[] = {"new",  "open",  "save", "saveall", "print", "servise",  "tegs",   "cut",
                                     "copy", "paste", "undo", "redo",    "find",  "findnext", "replace"};

// VB's Val on a whole number: the leading digits (after blanks and one sign),
// 0 when there are none.
int valOf(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < t.size() && t.at(i).isDigit(); ++i) {
        value = value * 10 + t.at(i).digitValue();
        // The test runs after each digit, so the qint64 stays far from overflow however long the
        // text is. A number beyond the int range gives 0 instead of a wrapped value: "2147483648"
        // gives 0, while "12ab" stops at the letter and gives 12.
        if (value > 2147483647)
            return 0;
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace

// buildToolbars works out picture numbers from positions in the same array, so the pictures must
// enter imgMenu in this order with nothing added before them: "cut" stands eighth and is picture
// 8.
void frmMain::loadMenuPictures()
{
    for (const char *name : kMenuPictures) {
        imgMenu.add(QStringLiteral(":/mainwindow/icons/%1.svg").arg(QLatin1String(name)),
                    QLatin1String(name));
    }
}

// Both bars are filled from their tables first and placed afterwards, because the places are
// computed from the widths and heights of the finished buttons.
void frmMain::buildToolbars()
{
    // Turns a picture name into its 1-based number in imgMenu; 0 means no picture, the same value
    // the separators pass.
    auto picture = [](const char *name) {
        for (int i = 0; i < int(std::size(kMenuPictures)); ++i) {
            if (qstrcmp(kMenuPictures[i], name) == 0)
                return i + 1;
        }
        return 0;
    };

    for (ToolBar *bar : {tlbMenuFile, tlbMenuAction}) {
        bar->SetImageList(&imgMenu);
        bar->SetIconPixels(20);
    }
    struct Button
    {
        // The key serves twice: as the picture name looked up here and as the string the
        // ButtonClick handlers compare. Renaming one means changing kMenuPictures and the handler
        // too.
        const char *key;
        const char *tip;
        // Style 3 marks the keyless entries that get no picture. Style 1 is given to the two
        // buttons whose pressed state the View commands set.
        int style;
    };
    const Button fileButtons[] = {
        {"new", "Создать новый файл", 0},
        {"open", "Открыть файл", 0},
        {"", "", 3},
        {"save", "Сохранить файл", 0},
        {"saveall", "Сохранить все файлы", 0},
        {"", "", 3},
        {"print", "Выдать на печать", 0},
        {"", "", 3},
        {"servise", "Показать/скрыть служебную панель", 1},
        {"tegs", "Показать/скрыть панель кнопок", 1},
    };
    for (const Button &b : fileButtons) {
        const int i = tlbMenuFile->Add(0, QString::fromLatin1(b.key), QString(), b.style,
                                       b.style == 3 ? 0 : picture(b.key));
        tlbMenuFile->SetToolTipText(i, QString::fromUtf8(b.tip));
    }
    // Positions count from 1 and include the separators, which makes "tegs" number 10. An entry
    // inserted before it in fileButtons shifts this number.
    tlbMenuFile->SetDescription(10, QStringLiteral("Показать/скрыть панель тегов"));
    const Button actionButtons[] = {
        {"cut", "Вырезать в буфер", 0},
        {"copy", "Скопировать в буфер", 0},
        {"paste", "Вставить из буфера", 0},
        {"", "", 3},
        {"undo", "Отменить последнее действие", 0},
        {"redo", "Вернуть последнее действие", 0},
        {"", "", 3},
        {"find", "Найти в тексте", 0},
        {"findnext", "Найти далее", 0},
        {"replace", "Заменить в тексте", 0},
    };
    for (const Button &b : actionButtons) {
        const int i = tlbMenuAction->Add(0, QString::fromLatin1(b.key), QString(), b.style,
                                         b.style == 3 ? 0 : picture(b.key));
        tlbMenuAction->SetToolTipText(i, QString::fromUtf8(b.tip));
    }

    // Design-time places, as the core's panel loader sets them again
    // (mdlLoad::ShowPanels): the file row above the action row, the tag strip
    // beside them.
    int w1 = 60;
    for (int i = 1; i <= tlbMenuFile->Count(); ++i)
        w1 += tlbMenuFile->ButtonWidth(i);
    int w2 = 60;
    for (int i = 1; i <= tlbMenuAction->Count(); ++i)
        w2 += tlbMenuAction->ButtonWidth(i);
    // The height of 900 is provisional; the real one is set below, once the bottom edge of the
    // action row is known.
    Ctl::Move(picToolbar, 0, 0, qMax(w1, w2), 900);
    Ctl::Move(tlbMenuFile, 0, 0, w1, tlbMenuFile->ButtonHeight() + 60);
    // Reads back the place of the file row, so that row must be moved first.
    Ctl::Move(tlbMenuAction, 0, Ctl::Top(tlbMenuFile) + Ctl::Height(tlbMenuFile) + 40, w2,
              tlbMenuAction->ButtonHeight() + 60);
    Ctl::SetHeight(picToolbar, Ctl::Top(tlbMenuAction) + Ctl::Height(tlbMenuAction) + 60);
    // Uses the final width and height of picToolbar and therefore comes after SetHeight.
    Ctl::Move(tbsTegs, Ctl::Left(picToolbar) + Ctl::Width(picToolbar) + 60, 30, 6000,
              Ctl::Height(picToolbar));
}

// ---- Tag groups and tag buttons -----------------------------------------------

void frmMain::tbsTegs_Click()
{
    if (!ProgramLoaded() || tbsTegs->Count() == 0)
        return;
    if (tbsTegs->SelectedIndex() == 0) {
        // With the signals of the strip blocked, selecting the first tab does not run this handler
        // a second time. The blocker ends with this block.
        const QSignalBlocker blocker(tbsTegs);
        tbsTegs->Select(1);
    }
    tlbTegs->Clear();
    // Stored after the correction above, so that a missing selection is saved as tab 1 and not as
    // 0.
    programSettings().panel_buttons = tbsTegs->SelectedIndex();
    mdlLoad::FillTegsButtons(tbsTegs->SelectedKey());
    // Tab refocus.
    if (document_active < 1)
        setFocus();
    else
        RefocusDocument(document_active);
    picMain_Resize();
}

// Entry 0 of the table is not a button, so a result of 0 means "not found". The loop runs to the
// end, so among duplicate ids the last one wins: ids 101, 102, 101 at places 1 to 3 give 3 for
// 101.
int frmMain::FindButtonIndex(int id)
{
    const auto &buttons = programTables().TagButtons;
    int found = 0;
    for (int i = 1; i < buttons.size(); ++i) {
        if (buttons.at(i).id == id)
            found = i;
    }
    return found;
}

// When ProgramOf finds no program, an existing file is opened by itself and `file` is not passed
// on; a name that is no existing file either is still started as it was given.
bool frmMain::TagProgramStart(const QString &program, const QString &file)
{
    const QString resolved = mdlLibrary::ProgramOf(program);
    // A document named in place of the program is opened, never run.
    if (resolved.isEmpty() && QFileInfo::exists(program))
        return Shell::open(program);
    // The document's path is one argument, whatever blanks it holds.
    return Shell::start(resolved.isEmpty() ? program : resolved, QStringList{file});
}

bool frmMain::TagProgramOpen(const QString &target)
{
    const QString resolved = mdlLibrary::ProgramOf(target);
    if (!resolved.isEmpty())
        return Shell::start(resolved, QStringList());
    return Shell::open(target);
}

void frmMain::tlbTegs_ButtonClick(const QString &Key)
{
    if (tlbTegs->Count() == 0)
        return;
    const QString s = QStringLiteral(" ") + Key;
    // The leading blank shifts positions by one, so p > 2 demands at least one character before
    // the "u" and p < s.size() at least one after it. For the key "a1u205", s is " a1u205", p is 4
    // and s.mid(4) is "205"; the key "u205" gives p = 2 and is ignored.
    const int p = static_cast<int>(s.indexOf(QLatin1Char('u'))) + 1; // 1-based, 0 none
    if (!(p > 2 && p < s.size())) {
        // A built-in button ("m") or a key without a number: no action.
        return;
    }
    const int id = valOf(s.mid(p));
    // This also stops keys whose number is unreadable or too large, since valOf gives 0 for them.
    if (id <= 100)
        return;
    const int index = FindButtonIndex(id);
    QString center;
    QString before;
    QString after;
    if (index > 0) {
        const TagButton &button = programTables().TagButtons.at(index);
        center = button.text_center;
        before = button.text_before;
        after = button.text_after;
    }
    // "%e" in text_before turns the record from text to insert into a launch: text_center is then
    // the target and text_after the mode. "0" opens the target alone, "1" starts it with the path
    // of the active document, and other values do nothing.
    if (before == QLatin1String("%e")) {
        if (after == QLatin1String("0")) {
            TagProgramOpen(center);
        } else if (after == QLatin1String("1")) {
            if (document_active > 0) {
                const auto &records = documentTable().document_records;
                const QString path = document_active < records.size()
                                         ? records.at(document_active).file_path
                                         : QString();
                // A document without a path has nothing to hand over, so the program is not
                // started.
                if (!path.isEmpty())
                    TagProgramStart(center, path);
            }
        }
        return;
    }
    if (document_active > 0) {
        RefocusDocument(document_active);
        if (frmContent *window = documentTable().documents.value(document_active))
            window->PasteText2(center, before, after);
    }
}

// ---- The file and action toolbars ------------------------------------------------

void frmMain::tlbMenuFile_ButtonClick(const QString &Key)
{
    // The last two commands set the pressed state of their buttons themselves, so a click here and
    // the menu item end in the same state.
    if (Key == QLatin1String("new"))
        mnuFile_New_Click();
    else if (Key == QLatin1String("open"))
        mnuFile_Open_Click();
    else if (Key == QLatin1String("save"))
        mnuFile_Save_Click();
    else if (Key == QLatin1String("saveall"))
        mnuFile_SaveAll_Click();
    else if (Key == QLatin1String("print"))
        mnuFile_Print_Click();
    else if (Key == QLatin1String("servise"))
        mnuView_ToolBar_Servise_Click();
    else if (Key == QLatin1String("tegs"))
        mnuView_ToolBar_Tegs_Click();
}

void frmMain::tlbMenuAction_ButtonClick(const QString &Key)
{
    if (document_active == 0)
        return;
    bool refocus = true;
    if (Key == QLatin1String("cut"))
        mnuEdit_Cut_Click();
    else if (Key == QLatin1String("copy"))
        mnuEdit_Copy_Click();
    else if (Key == QLatin1String("paste"))
        mnuEdit_Paste_Click();
    else if (Key == QLatin1String("undo"))
        mnuEdit_Undo_Click();
    else if (Key == QLatin1String("redo"))
        mnuEdit_Redo_Click();
    else {
        // The search commands keep the focus wherever they leave it; only the editing commands
        // above return it to the document.
        refocus = false;
        if (Key == QLatin1String("find"))
            mnuSearch_Find_Click();
        else if (Key == QLatin1String("findnext"))
            mnuSearch_FindNext_Click();
        else if (Key == QLatin1String("replace"))
            mnuSearch_Replace_Click();
    }
    if (refocus)
        RefocusDocument(document_active);
}

// ---- Tab strips -------------------------------------------------------------------

void frmMain::tbsFiles_Click()
{
    mdlFile::ActivateDocument(mdlFile::FindDocumentByTabIndex(tbsFiles->SelectedIndex()));
}

void frmMain::sstServise_Click()
{
    // Hiding the pane that holds the focus moves the focus on, maybe into
    // another document window, which then becomes the active document: the
    // one active before the click is the one to refocus.
    const int active = document_active;
    // Hiding comes first, so that only the pane matching the key is shown afterwards; an unknown
    // key shows none.
    for (QWidget *p : servicePanes())
        p->hide();
    programSettings().panel_servis = sstServise->SelectedIndex();
    const QString key = sstServise->SelectedKey();
    if (key == QLatin1String("files"))
        picServiseFile->show();
    else if (key == QLatin1String("project"))
        picServiseProject->show();
    else if (key == QLatin1String("script"))
        picServiseScript->show();
    else if (key == QLatin1String("phrase"))
        picServisePhrase->show();
    else if (key == QLatin1String("color"))
        picServiseColor->show();
    // While the program loads, the pane still switches and its index is stored, but the focus is
    // left alone.
    if (ProgramLoaded() && sstServise->Count() >= 1) {
        if (active < 1)
            setFocus();
        else
            RefocusDocument(active);
    }
}

// ---- View > Toolbars and the work panel ----------------------------------------

void frmMain::placeTagStrip()
{
    // Reads the menu mark, not the visibility of picToolbar, so callers must set the mark first.
    // With a toolbar 3000 wide and picMain 10000 wide, room is 3060 and the strip becomes 6870
    // wide; with the mark off, room is 0 and the strip takes the toolbar's place.
    const int c = mnuView_ToolBar_Standart->isChecked() ? 1 : 0;
    const int room = (Ctl::Width(picToolbar) + 60) * c;
    Ctl::SetLeft(tbsTegs, Ctl::Left(picToolbar) + room);
    const int w = Ctl::ScaleWidth(picMain) - room;
    // In a very narrow window the strip keeps its old width, since the new one would be zero or
    // negative.
    if (w > 70)
        Ctl::SetWidth(tbsTegs, w - 70);
}

void frmMain::mnuView_ToolBar_Standart_Click()
{
    // Taken before anything is hidden, because a focus change on the way may make another document
    // active. The other toggles below do the same.
    const int n = document_active;
    const bool mark = !mnuView_ToolBar_Standart->isChecked();
    mnuView_ToolBar_Standart->setChecked(mark);
    programSettings().standart = mark;
    picToolbar->setVisible(mark);
    placeTagStrip();
    // picMain carries both the toolbar and the tag strip, so it disappears only when both are off.
    picMain->setVisible(mark || mnuView_ToolBar_Tegs->isChecked());
    picMain_Resize();
    RefocusDocument(n);
}

void frmMain::mnuView_ToolBar_Servise_Click()
{
    const int n = document_active;
    const bool mark = !mnuView_ToolBar_Servise->isChecked();
    mnuView_ToolBar_Servise->setChecked(mark);
    programSettings().servise = mark;
    // The command can also come from the menu, so the button is set explicitly to match the mark.
    tlbMenuFile->SetPressed(tlbMenuFile->IndexOf(QStringLiteral("servise")), mark);
    picServise->setVisible(mark);
    picFiles_Resize();
    RefocusDocument(n);
}

void frmMain::mnuView_ToolBar_Tegs_Click()
{
    const int n = document_active;
    const bool mark = !mnuView_ToolBar_Tegs->isChecked();
    mnuView_ToolBar_Tegs->setChecked(mark);
    programSettings().tegs = mark;
    tbsTegs->setVisible(mark);
    picTegs->setVisible(mark);
    tlbTegs->setVisible(mark);
    tlbMenuFile->SetPressed(tlbMenuFile->IndexOf(QStringLiteral("tegs")), mark);
    // The same rule as in mnuView_ToolBar_Standart_Click, seen from the tag side: picMain stays
    // while the standard toolbar is still marked.
    if (mark)
        picMain->show();
    else if (!mnuView_ToolBar_Standart->isChecked())
        picMain->hide();
    picMain_Resize();
    RefocusDocument(n);
}

void frmMain::mnuView_ToolBar_Files_Click()
{
    const int n = document_active;
    const bool mark = !mnuView_ToolBar_Files->isChecked();
    mnuView_ToolBar_Files->setChecked(mark);
    programSettings().files = mark;
    // Must precede redockFilesStrip, because DockFilesStrip takes the visibility to restore from
    // picFiles.
    picFiles->setVisible(mark);
    redockFilesStrip();
    RefocusDocument(n);
}

void frmMain::mnuView_ToolBar_StatusBar_Click()
{
    const int n = document_active;
    const bool mark = !mnuView_ToolBar_StatusBar->isChecked();
    mnuView_ToolBar_StatusBar->setChecked(mark);
    programSettings().status = mark;
    sttMain->setVisible(mark);
    redockFilesStrip();
    RefocusDocument(n);
}

void frmMain::mnuView_WorkPanel_Click()
{
    const int n = document_active;
    // Without an active document the mark must not change, as there is no window whose panel could
    // follow it.
    if (document_active <= 0)
        return;
    const bool mark = !mnuView_WorkPanel->isChecked();
    mnuView_WorkPanel->setChecked(mark);
    if (frmContent *window = documentTable().documents.value(document_active))
        window->PanelVisible(mark);
    RefocusDocument(n);
}

void frmMain::redockFilesStrip()
{
    // Off: the strip goes to the top edge and at once back to the bottom, so
    // that it lies between the document area and the status bar; on: top.
    DockFilesStrip(programSettings().tabsfiles_top);
}

void frmMain::DockFilesStrip(bool top)
{
    // isHidden tells whether the strip itself was hidden; isVisible would also be false while a
    // parent is not shown yet.
    const bool shown = !picFiles->isHidden();
    const Qt::DockWidgetArea area = top ? Qt::TopDockWidgetArea : Qt::BottomDockWidgetArea;
    // The actual dock area is compared as well as the remembered side, so a strip that sits
    // elsewhere is put back, and one already in place keeps its layout.
    if (top != m_filesTop || dockWidgetArea(m_dockFiles) != area) {
        removeDockWidget(m_dockFiles);
        addDockWidget(area, m_dockFiles);
        // Docks in the top area would otherwise line up side by side; the vertical split puts the
        // strip below m_dockMain.
        if (top)
            splitDockWidget(m_dockMain, m_dockFiles, Qt::Vertical);
    }
    m_filesTop = top;
    tbsFiles->SetPlacement(top ? 0 : 1);
    // removeDockWidget hides the dock, so its visibility has to be restored here.
    m_dockFiles->setVisible(shown);
    picFiles_Resize();
}

int frmMain::FilesStripAlign() const
{
    // Follows the side last docked, not the setting. The numbers differ from those of
    // SetPlacement: top is 1 here and 0 there, bottom is 2 here and 1 there.
    return m_filesTop ? 1 : 2;
}
