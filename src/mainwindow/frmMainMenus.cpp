// frmMain: the menu bar, the popup menus and the connection of every handler.

#include "mainwindow/frmMain.h"

#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "filebrowse/QuFSOTree.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// Creates a top-level menu on the bar and returns its menuAction(), not the QMenu. The helpers
// here all hand back a QAction, so frmMain can hold menus and plain items in members of one type,
// and enable, hide or nest them the same way. The menu itself is reached again through
// action->menu(). Both objects get the same name, so a lookup by object name finds the QMenu or
// the QAction depending on the type asked for.
QAction *addMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    QAction *action = menu->menuAction();
    action->setObjectName(QLatin1String(name));
    return action;
}

// Nests a menu under an action that already carries one. The parent must come from addMenu,
// addSubmenu or addPopup: for a plain item or a separator menu() is null, and the call on it would
// crash.
QAction *addSubmenu(QAction *parent, const char *name, const QString &caption)
{
    QMenu *menu = parent->menu()->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    QAction *action = menu->menuAction();
    action->setObjectName(QLatin1String(name));
    return action;
}

// Builds a menu that hangs on no bar and no other menu, so it stays invisible until some code pops
// it up. The owner becomes its QObject parent and deletes it; without a parent nothing here would
// free it.
QAction *addPopup(QWidget *owner, const char *name, const QString &caption)
{
    auto *menu = new QMenu(caption, owner);
    menu->setObjectName(QLatin1String(name));
    QAction *action = menu->menuAction();
    action->setObjectName(QLatin1String(name));
    return action;
}

// Appends a command to the menu behind the parent action; the menu owns the new QAction. Items
// appear in the order of the calls, so moving a call moves the entry on screen. The parent has the
// same precondition as in addSubmenu.
QAction *addItem(QAction *parent, const char *name, const QString &caption,
                 const QKeySequence &shortcut = QKeySequence())
{
    QAction *action = parent->menu()->addAction(caption);
    action->setObjectName(QLatin1String(name));
    // The default argument is an empty sequence, which means the item has no key; setShortcut is
    // then not called at all.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// Draws a dividing line. A name is needed only when the line is kept in a member so that it can be
// found or changed later; with the default nullptr the object name stays empty.
QAction *addSeparator(QAction *parent, const char *name = nullptr)
{
    QAction *action = parent->menu()->addSeparator();
    if (name)
        action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

// Assigns the new action to the frmMain member and uses the spelling of that member as its object
// name, so the two cannot drift apart. For example ITEM(mnuFile, mnuFile_SaveAll, caption) becomes
// mnuFile_SaveAll = addItem(mnuFile, "mnuFile_SaveAll", caption). The variadic part lets the
// shortcut be left out. Renaming a member therefore also renames the object, which matters to any
// lookup by name.
#define ITEM(parent, name, ...) name = addItem(parent, #name, __VA_ARGS__)
// Same naming scheme for nested menus. The parent argument is read at once, so a SUBMENU line must
// stand above every ITEM or SUBMENU that uses its result as a parent.
#define SUBMENU(parent, name, caption) name = addSubmenu(parent, #name, caption)

// Creates the actions, menus and arrays and stores them in members; no handler is attached here.
// It has to run before connectHandlers, which uses these pointers. It is meant for a single call:
// a second one would append another set of menus to the same bar and overwrite the pointers to the
// first.
void frmMain::buildMenus()
{
    QMenuBar *bar = menuBar();

    // File.
    mnuFile = addMenu(bar, "mnuFile", QStringLiteral("&Файл"));
    // The ampersand in a menu caption marks its Alt letter, and the seven menus on the bar use
    // seven different ones. "По&иск" takes "и" because "П" belongs to "&Правка", and "Се&рвис"
    // takes "р" because "С" belongs to "&Справка". Check for a clash when adding or renaming a
    // menu.
    ITEM(mnuFile, mnuFile_New, QStringLiteral("Создать..."), QKeySequence(Qt::CTRL | Qt::Key_N));
    ITEM(mnuFile, mnuFile_Open, QStringLiteral("Открыть..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    SUBMENU(mnuFile, mnuFile_Magazine, QStringLiteral("Недавние файлы"));
    // A MenuArray manages a run of entries inside an existing menu and is not a QAction. It
    // therefore cannot go through ITEM, gets its object name by hand in the next line, and is
    // connected through its own Click signal in connectHandlers.
    mnuFile_Magazine_File = new MenuArray(mnuFile_Magazine->menu(), QStringLiteral("(пусто)"), false, this);
    mnuFile_Magazine_File->setObjectName(QStringLiteral("mnuFile_Magazine_File"));
    SUBMENU(mnuFile, mnuFile_MagazinePr, QStringLiteral("Недавние проекты"));
    mnuFile_MagazinePr_Project =
        new MenuArray(mnuFile_MagazinePr->menu(), QStringLiteral("(пусто)"), false, this);
    mnuFile_MagazinePr_Project->setObjectName(QStringLiteral("mnuFile_MagazinePr_Project"));
    addSeparator(mnuFile);
    ITEM(mnuFile, mnuFile_Save, QStringLiteral("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S));
    ITEM(mnuFile, mnuFile_SaveAll, QStringLiteral("Сохранить все"));
    addSeparator(mnuFile);
    ITEM(mnuFile, mnuFile_SaveAs, QStringLiteral("Сохранить как..."));
    ITEM(mnuFile, mnuFile_SaveCopy, QStringLiteral("Сохранить копию..."));
    addSeparator(mnuFile);
    ITEM(mnuFile, mnuFile_Close, QStringLiteral("Закрыть"), QKeySequence(Qt::CTRL | Qt::Key_W));
    ITEM(mnuFile, mnuFile_CloseAll, QStringLiteral("Закрыть все"));
    addSeparator(mnuFile);
    ITEM(mnuFile, mnuFile_Print, QStringLiteral("Печать документа"));
    addSeparator(mnuFile);
    ITEM(mnuFile, mnuFile_Exit, QStringLiteral("Выход"));
    // On macOS Qt may guess from the caption that an item is Quit, Preferences or About and move
    // it to the application menu. NoRole switches the guess off, so the item stays where it is
    // built. The settings and about items get the same treatment below.
    mnuFile_Exit->setMenuRole(QAction::NoRole);

    // Edit.
    mnuEdit = addMenu(bar, "mnuEdit", QStringLiteral("&Правка"));
    // Qt::CTRL stands for the Command key on macOS, so these sequences follow the platform without
    // separate code.
    ITEM(mnuEdit, mnuEdit_Undo, QStringLiteral("Отменить"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    ITEM(mnuEdit, mnuEdit_Redo, QStringLiteral("Вернуть"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    addSeparator(mnuEdit);
    ITEM(mnuEdit, mnuEdit_Cut, QStringLiteral("Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X));
    ITEM(mnuEdit, mnuEdit_Copy, QStringLiteral("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C));
    ITEM(mnuEdit, mnuEdit_Paste, QStringLiteral("Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V));
    // A key without a modifier is still a shortcut for the whole window. It triggers this action
    // unless the focused widget claims the key first, as Qt's text editors do for Delete, so keep
    // this in mind when adding an input field to the main window.
    ITEM(mnuEdit, mnuEdit_Del, QStringLiteral("Удалить"), QKeySequence(Qt::Key_Delete));
    ITEM(mnuEdit, mnuEdit_DelLine, QStringLiteral("Удалить строку"), QKeySequence(Qt::CTRL | Qt::Key_D));
    addSeparator(mnuEdit);
    ITEM(mnuEdit, mnuEdit_SelectLine, QStringLiteral("Выделить строку"), QKeySequence(Qt::CTRL | Qt::Key_L));
    ITEM(mnuEdit, mnuEdit_SelectAll, QStringLiteral("Выделить все"), QKeySequence(Qt::CTRL | Qt::Key_A));

    // Search.
    mnuSearch = addMenu(bar, "mnuSearch", QStringLiteral("По&иск"));
    ITEM(mnuSearch, mnuSearch_Find, QStringLiteral("Найти..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    ITEM(mnuSearch, mnuSearch_FindNext, QStringLiteral("Найти далее"), QKeySequence(Qt::Key_F3));
    ITEM(mnuSearch, mnuSearch_Replace, QStringLiteral("Заменить..."), QKeySequence(Qt::CTRL | Qt::Key_H));
    addSeparator(mnuSearch);
    ITEM(mnuSearch, mnuSearch_GotoLine, QStringLiteral("Перейти к строке..."),
         QKeySequence(Qt::CTRL | Qt::Key_G));

    // View.
    mnuView = addMenu(bar, "mnuView", QStringLiteral("&Вид"));
    // The result is the parent of the five lines that follow, so it has to be assigned first. The
    // panel items then hang one level below the View menu.
    SUBMENU(mnuView, mnuView_ToolBar, QStringLiteral("Панели инструментов"));
    ITEM(mnuView_ToolBar, mnuView_ToolBar_Standart, QStringLiteral("Стандартная панель"));
    ITEM(mnuView_ToolBar, mnuView_ToolBar_Servise, QStringLiteral("Служебная панель"));
    ITEM(mnuView_ToolBar, mnuView_ToolBar_Tegs, QStringLiteral("Панель кнопок"));
    ITEM(mnuView_ToolBar, mnuView_ToolBar_Files, QStringLiteral("Перечень файлов"));
    ITEM(mnuView_ToolBar, mnuView_ToolBar_StatusBar, QStringLiteral("Панель состояния"));
    addSeparator(mnuView);
    SUBMENU(mnuView, mnuView_Syntax, QStringLiteral("Синтаксис"));
    mnuView_Syntax_Lang = new MenuArray(mnuView_Syntax->menu(), QStringLiteral("(пусто)"), true, this);
    mnuView_Syntax_Lang->setObjectName(QStringLiteral("mnuView_Syntax_Lang"));
    // This branch is three menus deep: View holds mnuView_CodeView, which holds one submenu for
    // the file's encoding and one for the current encoding. Each of the two has its own MenuArray,
    // so a click on one list never arrives at the handler of the other.
    SUBMENU(mnuView, mnuView_CodeView, QStringLiteral("Определение кодировки"));
    SUBMENU(mnuView_CodeView, mnuView_CodeView_File, QStringLiteral("Кодировка файла"));
    mnuView_CodeView_File_List =
        new MenuArray(mnuView_CodeView_File->menu(), QStringLiteral("(пусто)"), true, this);
    mnuView_CodeView_File_List->setObjectName(QStringLiteral("mnuView_CodeView_File_List"));
    SUBMENU(mnuView_CodeView, mnuView_CodeView_View, QStringLiteral("Текущая кодировка"));
    mnuView_CodeView_View_List =
        new MenuArray(mnuView_CodeView_View->menu(), QStringLiteral("(пусто)"), true, this);
    mnuView_CodeView_View_List->setObjectName(QStringLiteral("mnuView_CodeView_View_List"));
    addSeparator(mnuView);
    SUBMENU(mnuView, mnuView_Registr, QStringLiteral("Регистр текста"));
    // The function keys are shared out by modifier, so each full sequence has to stay unique. F3
    // alone finds the next match, Shift+F3 converts to upper case and Ctrl+F3 strips spaces at
    // line ends. If two active actions had the same sequence, Qt would report it as ambiguous and
    // trigger neither.
    ITEM(mnuView_Registr, mnuView_Registr_Alphabet, QStringLiteral("Переключить алфавит"),
         QKeySequence(Qt::SHIFT | Qt::Key_F1));
    ITEM(mnuView_Registr, mnuView_Registr_Translit, QStringLiteral("Транслит - Translit"),
         QKeySequence(Qt::SHIFT | Qt::Key_F2));
    ITEM(mnuView_Registr, mnuView_Registr_Big, QStringLiteral("ВЕРХНИЙ РЕГИСТР"),
         QKeySequence(Qt::SHIFT | Qt::Key_F3));
    ITEM(mnuView_Registr, mnuView_Registr_Small, QStringLiteral("нижний регистр"),
         QKeySequence(Qt::SHIFT | Qt::Key_F4));
    ITEM(mnuView_Registr, mnuView_Registr_First, QStringLiteral("Как В Заголовках"),
         QKeySequence(Qt::SHIFT | Qt::Key_F5));
    ITEM(mnuView_Registr, mnuView_Registr_Switch, QStringLiteral("пЕРЕКЛЮЧИТЬ рЕГИСТР"),
         QKeySequence(Qt::SHIFT | Qt::Key_F6));
    ITEM(mnuView_Registr, mnuView_Registr_Text, QStringLiteral("Как в предложениях"));
    // The item is hidden rather than left out, so its pointer is valid and connectHandlers can
    // connect it like its neighbours. Hiding also takes it out of the layout of the submenu.
    mnuView_Registr_Text->setVisible(false);
    SUBMENU(mnuView, mnuView_Space, QStringLiteral("Удаление пробелов"));
    ITEM(mnuView_Space, mnuView_Space_Double, QStringLiteral("Двойные пробелы"),
         QKeySequence(Qt::CTRL | Qt::Key_F1));
    ITEM(mnuView_Space, mnuView_Space_LineStart, QStringLiteral("В начале строк"),
         QKeySequence(Qt::CTRL | Qt::Key_F2));
    ITEM(mnuView_Space, mnuView_Space_LineEnd, QStringLiteral("В конце строк"),
         QKeySequence(Qt::CTRL | Qt::Key_F3));
    SUBMENU(mnuView, mnuView_Lines, QStringLiteral("Операции над строками"));
    // The parent is mnuView_Lines while the two items begin with mnuView_Line_, so the place of an
    // item in the tree cannot always be read from its name.
    ITEM(mnuView_Lines, mnuView_Line_Join, QStringLiteral("Объединение строк"));
    ITEM(mnuView_Lines, mnuView_Line_DelEmpty, QStringLiteral("Удаление пустых строк"));
    addSeparator(mnuView);
    ITEM(mnuView, mnuView_OuterBrowser, QStringLiteral("Просмотр в браузере"), QKeySequence(Qt::Key_F11));
    ITEM(mnuView, mnuView_EditBrowser, QStringLiteral("Редактор/Просмотр"), QKeySequence(Qt::Key_F12));
    addSeparator(mnuView);
    ITEM(mnuView, mnuView_ViewSpace, QStringLiteral("Непечатные символы"));
    ITEM(mnuView, mnuView_WorkPanel, QStringLiteral("Рабочая панель"));
    // Gives these seven items a check mark, initially off. The loop copies the pointers, so it
    // must come after all seven have been created. Being checkable also changes how a click is
    // treated: the on() helper in connectHandlers tests isCheckable() and undoes Qt's own toggle
    // for such items.
    for (QAction *a : {mnuView_ToolBar_Standart, mnuView_ToolBar_Servise, mnuView_ToolBar_Tegs,
                       mnuView_ToolBar_Files, mnuView_ToolBar_StatusBar, mnuView_ViewSpace,
                       mnuView_WorkPanel}) {
        a->setCheckable(true);
        a->setChecked(false);
    }

    // Servis.
    mnuServis = addMenu(bar, "mnuServis", QStringLiteral("Се&рвис"));
    ITEM(mnuServis, mnuServis_Setting, QStringLiteral("Параметры..."));
    mnuServis_Setting->setMenuRole(QAction::NoRole);
    addSeparator(mnuServis);
    ITEM(mnuServis, mnuServis_Advice, QStringLiteral("Полезные советы"));
    ITEM(mnuServis, mnuServis_SelColor, QStringLiteral("Выбрать HTML-цвет..."));
    addSeparator(mnuServis);
    ITEM(mnuServis, mnuServis_Code, QStringLiteral("Изменить кодировку..."));
    ITEM(mnuServis, mnuServis_FileInset, QStringLiteral("Вставить из файла..."));

    // Windows.
    mnuWindows = addMenu(bar, "mnuWindows", QStringLiteral("&Окна"));
    ITEM(mnuWindows, mnuWindows_Cascade, QStringLiteral("Каскадом"));
    ITEM(mnuWindows, mnuWindows_Horizontal, QStringLiteral("Сверху вниз"));
    ITEM(mnuWindows, mnuWindows_Vertical, QStringLiteral("Слева направо"));
    // This separator and mnuWindows_Line2 are kept in members, unlike the anonymous ones above, so
    // other code can reach them, for instance to hide a line together with the items it divides.
    mnuWindows_Line1 = addSeparator(mnuWindows, "mnuWindows_Line1");
    ITEM(mnuWindows, mnuWindows_Max, QStringLiteral("Развернуть"));
    ITEM(mnuWindows, mnuWindows_Min, QStringLiteral("Свернуть все"));
    ITEM(mnuWindows, mnuWindows_Arrange, QStringLiteral("Упорядочить все"));
    mnuWindows_Line2 = addSeparator(mnuWindows, "mnuWindows_Line2");
    // Unlike the other arrays, which each have a submenu to themselves, this one works directly in
    // the Windows menu alongside the fixed commands. Code that clears or counts the entries of
    // that menu must not mistake the commands and separators for array entries.
    mnuWindows_File = new MenuArray(mnuWindows->menu(), QStringLiteral("(пусто)"), true, this);
    mnuWindows_File->setObjectName(QStringLiteral("mnuWindows_File"));
    // item(0) is dereferenced right after construction, so the array must already hold its first
    // entry at this point. Disabling it keeps the placeholder from being chosen.
    mnuWindows_File->item(0)->setEnabled(false);

    // Help.
    mnuHelp = addMenu(bar, "mnuHelp", QStringLiteral("&Справка"));
    ITEM(mnuHelp, mnuHelp_HelpQuillet, QStringLiteral("Справка по программе"));
    SUBMENU(mnuHelp, mnuHelp_Files, QStringLiteral("Справочники"));
    mnuHelp_File = new MenuArray(mnuHelp_Files->menu(), QStringLiteral("-"), false, this);
    mnuHelp_File->setObjectName(QStringLiteral("mnuHelp_File"));
    // Disabling the menu action greys out the whole submenu, so the array inside cannot be opened
    // until mnuHelp_Files is enabled again.
    mnuHelp_Files->setEnabled(false);
    addSeparator(mnuHelp);
    ITEM(mnuHelp, mnuHelp_Email, QStringLiteral("Написать письмо автору"));
    ITEM(mnuHelp, mnuHelp_Site, QStringLiteral("Сайт программы"));
    ITEM(mnuHelp, mnuHelp_Gb, QStringLiteral("Гостевая книга программы"));
    addSeparator(mnuHelp);
    ITEM(mnuHelp, mnuHelp_Tester, QStringLiteral("Тестеры-сподвижники"));
    ITEM(mnuHelp, mnuHelp_User, QStringLiteral("Автор ждет..."));
    addSeparator(mnuHelp);
    ITEM(mnuHelp, mnuHelp_About, QStringLiteral("О программе"));
    mnuHelp_About->setMenuRole(QAction::NoRole);

    // Popup menus (hidden top-level menus).
    mnuPopupText = addPopup(this, "mnuPopupText", QStringLiteral("PopupText"));
    // The text popup repeats commands of the Edit, Search and View menus as separate actions. They
    // carry no shortcuts; the keys belong to the menu bar items, and a state such as enabled or
    // disabled set on one action does not carry over to its twin.
    ITEM(mnuPopupText, mnuPopupText_Undo, QStringLiteral("Отменить"));
    addSeparator(mnuPopupText);
    ITEM(mnuPopupText, mnuPopupText_Cut, QStringLiteral("Вырезать"));
    ITEM(mnuPopupText, mnuPopupText_Copy, QStringLiteral("Копировать"));
    ITEM(mnuPopupText, mnuPopupText_Paste, QStringLiteral("Вставить"));
    ITEM(mnuPopupText, mnuPopupText_Del, QStringLiteral("Удалить"));
    addSeparator(mnuPopupText);
    ITEM(mnuPopupText, mnuPopupText_Browser, QStringLiteral("Режим просмотра"));
    addSeparator(mnuPopupText);
    ITEM(mnuPopupText, mnuPopupText_SelLine, QStringLiteral("Выделить строку"));
    ITEM(mnuPopupText, mnuPopupText_FindNext, QStringLiteral("Найти далее"));

    mnuPopupFiles = addPopup(this, "mnuPopupFiles", QStringLiteral("PopupFiles"));
    SUBMENU(mnuPopupFiles, mnuPopupFiles_FileSel, QStringLiteral("Выбранный файл"));
    ITEM(mnuPopupFiles_FileSel, mnuPopupFiles_FileSel_Open, QStringLiteral("Открыть"));
    ITEM(mnuPopupFiles_FileSel, mnuPopupFiles_FileSel_Add, QStringLiteral("Добавить в проект"));
    ITEM(mnuPopupFiles_FileSel, mnuPopupFiles_FileSel_OpenAdd, QStringLiteral("Открыть и добавить в проект"));
    // The selected directory and the current directory offer the same four captions. They are
    // separate actions because each one leads to its own handler, and only the action tells the
    // handler which directory is meant.
    SUBMENU(mnuPopupFiles, mnuPopupFiles_DirSel, QStringLiteral("Выбранный каталог"));
    ITEM(mnuPopupFiles_DirSel, mnuPopupFiles_DirSel_OpenFiles, QStringLiteral("Открыть все файлы"));
    ITEM(mnuPopupFiles_DirSel, mnuPopupFiles_DirSel_AddDir, QStringLiteral("Добавить каталог в проект"));
    ITEM(mnuPopupFiles_DirSel, mnuPopupFiles_DirSel_AddFiles, QStringLiteral("Добавить все файлы в проект"));
    ITEM(mnuPopupFiles_DirSel, mnuPopupFiles_DirSel_OpenAddFiles,
         QStringLiteral("Открыть все файлы и добавить их в проект"));
    SUBMENU(mnuPopupFiles, mnuPopupFiles_Dir, QStringLiteral("Текущий каталог"));
    ITEM(mnuPopupFiles_Dir, mnuPopupFiles_Dir_OpenFiles, QStringLiteral("Открыть все файлы"));
    ITEM(mnuPopupFiles_Dir, mnuPopupFiles_Dir_AddDir, QStringLiteral("Добавить каталог в проект"));
    ITEM(mnuPopupFiles_Dir, mnuPopupFiles_Dir_AddFiles, QStringLiteral("Добавить все файлы в проект"));
    ITEM(mnuPopupFiles_Dir, mnuPopupFiles_Dir_OpenAddFiles,
         QStringLiteral("Открыть все файлы и добавить их в проект"));
    mnuPopupFiles_Line1 = addSeparator(mnuPopupFiles, "mnuPopupFiles_Line1");
    // Two items share one caption but refresh different things through different handlers. Tell
    // them apart by member or object name, never by text.
    ITEM(mnuPopupFiles, mnuPopupFiles_RefreshDir, QStringLiteral("Обновить содержание"));
    ITEM(mnuPopupFiles, mnuPopupFiles_RefreshList, QStringLiteral("Обновить содержание"));

    mnuPopupColor = addPopup(this, "mnuPopupColor", QStringLiteral("PopupColor"));
    // The colour, phrase and script popups follow one pattern: expand, collapse, paste, paste the
    // name, refresh. Each has its own actions so that a click reaches the handler of the right
    // tree; the colour popup adds one more paste form.
    ITEM(mnuPopupColor, mnuPopupColor_Expand, QStringLiteral("Раскрыть узел"));
    ITEM(mnuPopupColor, mnuPopupColor_Coll, QStringLiteral("Закрыть узел"));
    addSeparator(mnuPopupColor);
    ITEM(mnuPopupColor, mnuPopupColor_Paste, QStringLiteral("Вставить HTML-цвет"));
    ITEM(mnuPopupColor, mnuPopupColor_PasteTag, QStringLiteral("Вставить как <font color=\"..\">"));
    ITEM(mnuPopupColor, mnuPopupColor_Paste2, QStringLiteral("Вставить название цвета"));
    addSeparator(mnuPopupColor);
    ITEM(mnuPopupColor, mnuPopupColor_Refresh, QStringLiteral("Обновить содержание"));

    mnuPopupPhrase = addPopup(this, "mnuPopupPhrase", QStringLiteral("PopupPhrase"));
    ITEM(mnuPopupPhrase, mnuPopupPhrase_Expand, QStringLiteral("Раскрыть узел"));
    ITEM(mnuPopupPhrase, mnuPopupPhrase_Coll, QStringLiteral("Закрыть узел"));
    addSeparator(mnuPopupPhrase);
    ITEM(mnuPopupPhrase, mnuPopupPhrase_Paste, QStringLiteral("Вставить содержание"));
    ITEM(mnuPopupPhrase, mnuPopupPhrase_Paste2, QStringLiteral("Вставить название"));
    addSeparator(mnuPopupPhrase);
    ITEM(mnuPopupPhrase, mnuPopupPhrase_Refresh, QStringLiteral("Обновить содержание"));

    mnuPopupScript = addPopup(this, "mnuPopupScript", QStringLiteral("PopupScript"));
    ITEM(mnuPopupScript, mnuPopupScript_Expand, QStringLiteral("Раскрыть узел"));
    ITEM(mnuPopupScript, mnuPopupScript_Coll, QStringLiteral("Закрыть узел"));
    addSeparator(mnuPopupScript);
    ITEM(mnuPopupScript, mnuPopupScript_Paste, QStringLiteral("Вставить содержание"));
    ITEM(mnuPopupScript, mnuPopupScript_Paste2, QStringLiteral("Вставить название"));
    addSeparator(mnuPopupScript);
    ITEM(mnuPopupScript, mnuPopupScript_Refresh, QStringLiteral("Обновить содержание"));
}

#undef ITEM
#undef SUBMENU

// Joins the widgets and actions to the frmMain handlers. The menus from buildMenus, the toolbars,
// tab strips, script tree, file pane and splitters must all exist by now. Run it once: the
// connections are not marked unique, so a second call would make each click run its handler twice.
void frmMain::connectHandlers()
{
    // A menu item runs its handler on a click; an item with a check mark
    // keeps the mark the program gives it (the handler sets it).
    auto on = [this](QAction *action, void (frmMain::*handler)()) {
        // Qt toggles a checkable action before it emits triggered, so the mark has already changed
        // here. Example: an unmarked item is clicked, Qt sets it to checked, the lambda sets it
        // back to unchecked, and the handler sees the state from before the click. Without this
        // step a handler that inverts the mark would cancel the toggle. The captures are by value
        // because action and handler are parameters that are gone when the click comes; this as
        // context object ends the connection when the form is destroyed.
        connect(action, &QAction::triggered, this, [this, action, handler]() {
            if (action->isCheckable())
                action->setChecked(!action->isChecked());
            (this->*handler)();
        });
    };
    // Runs a handler just before a menu appears, which is the moment to bring its items up to
    // date. It needs an action with a menu, since menu() is used without a check.
    auto opening = [this](QAction *menu, void (frmMain::*handler)()) {
        connect(menu->menu(), &QMenu::aboutToShow, this, handler);
    };

    // Menu opening.
    opening(mnuFile, &frmMain::mnuFile_Click);
    opening(mnuEdit, &frmMain::mnuEdit_Click);
    opening(mnuSearch, &frmMain::mnuSearch_Click);
    opening(mnuView, &frmMain::mnuView_Click);
    opening(mnuServis, &frmMain::mnuServis_Click);
    opening(mnuWindows, &frmMain::mnuWindows_Click);
    opening(mnuHelp, &frmMain::mnuHelp_Click);
    // The three tree popups are hooked just like the bar menus, because aboutToShow is also
    // emitted for a menu shown on its own. mnuPopupText and mnuPopupFiles are not in this list, so
    // their items must be in the right state before they are popped up.
    opening(mnuPopupColor, &frmMain::mnuPopupColor_Click);
    opening(mnuPopupPhrase, &frmMain::mnuPopupPhrase_Click);
    opening(mnuPopupScript, &frmMain::mnuPopupScript_Click);

    // File.
    on(mnuFile_New, &frmMain::mnuFile_New_Click);
    on(mnuFile_Open, &frmMain::mnuFile_Open_Click);
    // The arrays bypass on(), which accepts only a QAction. One connection serves the whole list,
    // and the toggle correction made in on() does not apply to its entries.
    connect(mnuFile_Magazine_File, &MenuArray::Click, this, &frmMain::mnuFile_Magazine_File_Click);
    connect(mnuFile_MagazinePr_Project, &MenuArray::Click, this,
            &frmMain::mnuFile_MagazinePr_Project_Click);
    on(mnuFile_Save, &frmMain::mnuFile_Save_Click);
    on(mnuFile_SaveAll, &frmMain::mnuFile_SaveAll_Click);
    on(mnuFile_SaveAs, &frmMain::mnuFile_SaveAs_Click);
    on(mnuFile_SaveCopy, &frmMain::mnuFile_SaveCopy_Click);
    on(mnuFile_Close, &frmMain::mnuFile_Close_Click);
    on(mnuFile_CloseAll, &frmMain::mnuFile_CloseAll_Click);
    on(mnuFile_Print, &frmMain::mnuFile_Print_Click);
    on(mnuFile_Exit, &frmMain::mnuFile_Exit_Click);

    // Edit and Search.
    on(mnuEdit_Undo, &frmMain::mnuEdit_Undo_Click);
    on(mnuEdit_Redo, &frmMain::mnuEdit_Redo_Click);
    on(mnuEdit_Cut, &frmMain::mnuEdit_Cut_Click);
    on(mnuEdit_Copy, &frmMain::mnuEdit_Copy_Click);
    on(mnuEdit_Paste, &frmMain::mnuEdit_Paste_Click);
    on(mnuEdit_Del, &frmMain::mnuEdit_Del_Click);
    on(mnuEdit_DelLine, &frmMain::mnuEdit_DelLine_Click);
    on(mnuEdit_SelectLine, &frmMain::mnuEdit_SelectLine_Click);
    on(mnuEdit_SelectAll, &frmMain::mnuEdit_SelectAll_Click);
    on(mnuSearch_Find, &frmMain::mnuSearch_Find_Click);
    on(mnuSearch_FindNext, &frmMain::mnuSearch_FindNext_Click);
    on(mnuSearch_Replace, &frmMain::mnuSearch_Replace_Click);
    on(mnuSearch_GotoLine, &frmMain::mnuSearch_GotoLine_Click);

    // Text popup.
    on(mnuPopupText_Undo, &frmMain::mnuEdit_Undo_Click);
    on(mnuPopupText_Cut, &frmMain::mnuEdit_Cut_Click);
    on(mnuPopupText_Copy, &frmMain::mnuEdit_Copy_Click);
    on(mnuPopupText_Paste, &frmMain::mnuEdit_Paste_Click);
    on(mnuPopupText_Del, &frmMain::mnuEdit_Del_Click);
    on(mnuPopupText_Browser, &frmMain::mnuView_EditBrowser_Click);
    on(mnuPopupText_SelLine, &frmMain::mnuEdit_SelectLine_Click);
    on(mnuPopupText_FindNext, &frmMain::mnuSearch_FindNext_Click);

    // View.
    on(mnuView_ToolBar_Standart, &frmMain::mnuView_ToolBar_Standart_Click);
    on(mnuView_ToolBar_Servise, &frmMain::mnuView_ToolBar_Servise_Click);
    on(mnuView_ToolBar_Tegs, &frmMain::mnuView_ToolBar_Tegs_Click);
    on(mnuView_ToolBar_Files, &frmMain::mnuView_ToolBar_Files_Click);
    on(mnuView_ToolBar_StatusBar, &frmMain::mnuView_ToolBar_StatusBar_Click);
    connect(mnuView_Syntax_Lang, &MenuArray::Click, this, &frmMain::mnuView_Syntax_Lang_Click);
    connect(mnuView_CodeView_File_List, &MenuArray::Click, this,
            &frmMain::mnuView_CodeView_File_List_Click);
    connect(mnuView_CodeView_View_List, &MenuArray::Click, this,
            &frmMain::mnuView_CodeView_View_List_Click);
    on(mnuView_Registr_Alphabet, &frmMain::mnuView_Registr_Alphabet_Click);
    on(mnuView_Registr_Translit, &frmMain::mnuView_Registr_Translit_Click);
    on(mnuView_Registr_Big, &frmMain::mnuView_Registr_Big_Click);
    on(mnuView_Registr_Small, &frmMain::mnuView_Registr_Small_Click);
    on(mnuView_Registr_First, &frmMain::mnuView_Registr_First_Click);
    on(mnuView_Registr_Switch, &frmMain::mnuView_Registr_Switch_Click);
    on(mnuView_Registr_Text, &frmMain::mnuView_Registr_Text_Click);
    on(mnuView_Space_Double, &frmMain::mnuView_Space_Double_Click);
    on(mnuView_Space_LineStart, &frmMain::mnuView_Space_LineStart_Click);
    on(mnuView_Space_LineEnd, &frmMain::mnuView_Space_LineEnd_Click);
    on(mnuView_Line_Join, &frmMain::mnuView_Line_Join_Click);
    on(mnuView_Line_DelEmpty, &frmMain::mnuView_Line_DelEmpty_Click);
    on(mnuView_OuterBrowser, &frmMain::mnuView_OuterBrowser_Click);
    on(mnuView_EditBrowser, &frmMain::mnuView_EditBrowser_Click);
    on(mnuView_ViewSpace, &frmMain::mnuView_ViewSpace_Click);
    on(mnuView_WorkPanel, &frmMain::mnuView_WorkPanel_Click);

    // Servis and Help.
    on(mnuServis_Setting, &frmMain::mnuServis_Setting_Click);
    on(mnuServis_Advice, &frmMain::mnuServis_Advice_Click);
    on(mnuServis_SelColor, &frmMain::mnuServis_SelColor_Click);
    on(mnuServis_Code, &frmMain::mnuServis_Code_Click);
    on(mnuServis_FileInset, &frmMain::mnuServis_FileInset_Click);
    on(mnuHelp_HelpQuillet, &frmMain::mnuHelp_HelpQuillet_Click);
    connect(mnuHelp_File, &MenuArray::Click, this, &frmMain::mnuHelp_File_Click);
    on(mnuHelp_Email, &frmMain::mnuHelp_Email_Click);
    on(mnuHelp_Site, &frmMain::mnuHelp_Site_Click);
    on(mnuHelp_Gb, &frmMain::mnuHelp_Gb_Click);
    on(mnuHelp_Tester, &frmMain::mnuHelp_Tester_Click);
    on(mnuHelp_User, &frmMain::mnuHelp_User_Click);
    on(mnuHelp_About, &frmMain::mnuHelp_About_Click);

    // Windows.
    on(mnuWindows_Cascade, &frmMain::mnuWindows_Cascade_Click);
    on(mnuWindows_Horizontal, &frmMain::mnuWindows_Horizontal_Click);
    on(mnuWindows_Vertical, &frmMain::mnuWindows_Vertical_Click);
    on(mnuWindows_Max, &frmMain::mnuWindows_Max_Click);
    on(mnuWindows_Min, &frmMain::mnuWindows_Min_Click);
    on(mnuWindows_Arrange, &frmMain::mnuWindows_Arrange_Click);
    connect(mnuWindows_File, &MenuArray::Click, this, &frmMain::mnuWindows_File_Click);

    // Tree popups.
    on(mnuPopupColor_Expand, &frmMain::mnuPopupColor_Expand_Click);
    on(mnuPopupColor_Coll, &frmMain::mnuPopupColor_Coll_Click);
    on(mnuPopupColor_Paste, &frmMain::mnuPopupColor_Paste_Click);
    on(mnuPopupColor_PasteTag, &frmMain::mnuPopupColor_PasteTag_Click);
    on(mnuPopupColor_Paste2, &frmMain::mnuPopupColor_Paste2_Click);
    on(mnuPopupColor_Refresh, &frmMain::mnuPopupColor_Refresh_Click);
    on(mnuPopupPhrase_Expand, &frmMain::mnuPopupPhrase_Expand_Click);
    on(mnuPopupPhrase_Coll, &frmMain::mnuPopupPhrase_Coll_Click);
    on(mnuPopupPhrase_Paste, &frmMain::mnuPopupPhrase_Paste_Click);
    on(mnuPopupPhrase_Paste2, &frmMain::mnuPopupPhrase_Paste2_Click);
    on(mnuPopupPhrase_Refresh, &frmMain::mnuPopupPhrase_Refresh_Click);
    on(mnuPopupScript_Expand, &frmMain::mnuPopupScript_Expand_Click);
    on(mnuPopupScript_Coll, &frmMain::mnuPopupScript_Coll_Click);
    on(mnuPopupScript_Paste, &frmMain::mnuPopupScript_Paste_Click);
    on(mnuPopupScript_Paste2, &frmMain::mnuPopupScript_Paste2_Click);
    on(mnuPopupScript_Refresh, &frmMain::mnuPopupScript_Refresh_Click);

    // File-panel popup.
    on(mnuPopupFiles_FileSel_Open, &frmMain::mnuPopupFiles_FileSel_Open_Click);
    on(mnuPopupFiles_FileSel_Add, &frmMain::mnuPopupFiles_FileSel_Add_Click);
    on(mnuPopupFiles_FileSel_OpenAdd, &frmMain::mnuPopupFiles_FileSel_OpenAdd_Click);
    on(mnuPopupFiles_DirSel_OpenFiles, &frmMain::mnuPopupFiles_DirSel_OpenFiles_Click);
    on(mnuPopupFiles_DirSel_AddDir, &frmMain::mnuPopupFiles_DirSel_AddDir_Click);
    on(mnuPopupFiles_DirSel_AddFiles, &frmMain::mnuPopupFiles_DirSel_AddFiles_Click);
    on(mnuPopupFiles_DirSel_OpenAddFiles, &frmMain::mnuPopupFiles_DirSel_OpenAddFiles_Click);
    on(mnuPopupFiles_Dir_OpenFiles, &frmMain::mnuPopupFiles_Dir_OpenFiles_Click);
    on(mnuPopupFiles_Dir_AddDir, &frmMain::mnuPopupFiles_Dir_AddDir_Click);
    on(mnuPopupFiles_Dir_AddFiles, &frmMain::mnuPopupFiles_Dir_AddFiles_Click);
    on(mnuPopupFiles_Dir_OpenAddFiles, &frmMain::mnuPopupFiles_Dir_OpenAddFiles_Click);
    on(mnuPopupFiles_RefreshDir, &frmMain::mnuPopupFiles_RefreshDir_Click);
    on(mnuPopupFiles_RefreshList, &frmMain::mnuPopupFiles_RefreshList_Click);

    // Toolbars and tab strips.
    connect(tlbMenuFile, &ToolBar::ButtonClick, this, &frmMain::tlbMenuFile_ButtonClick);
    connect(tlbMenuAction, &ToolBar::ButtonClick, this, &frmMain::tlbMenuAction_ButtonClick);
    connect(tlbTegs, &ToolBar::ButtonClick, this, &frmMain::tlbTegs_ButtonClick);
    connect(tlbPathUp, &ToolBar::ButtonClick, this, &frmMain::tlbPathUp_ButtonClick);
    connect(tbsTegs, &TabStrip::Click, this, &frmMain::tbsTegs_Click);
    connect(tbsFiles, &TabStrip::Click, this, &frmMain::tbsFiles_Click);
    connect(sstServise, &TabStrip::Click, this, &frmMain::sstServise_Click);

    // The script tree; the colour and phrase trees are connected when their
    // panes are built.
    connect(trvScript, &TreeView::NodeClick, this, &frmMain::trvScript_NodeClick);
    connect(trvScript, &TreeView::DblClick, this, &frmMain::trvScript_DblClick);
    connect(trvScript, &TreeView::MouseDown, this, &frmMain::trvScript_MouseDown);

    // Combos of the file pane.
    connect(cmbCode, &ComboBox::Click, this, &frmMain::cmbCode_Click);
    connect(cmbCode2, &ComboBox::Click, this, &frmMain::cmbCode2_Click);
    connect(cmbFilter, &ComboBox::Click, this, &frmMain::cmbFilter_Click);
    // Taking the address of a signal needs the full class definition, which is why the three
    // filebrowse headers are included at the top. A forward declaration of QuFSOCombo, QuFSOTree
    // or QuFSOList would not compile here.
    connect(cmbDrive, &QuFSOCombo::ItemClick, this, &frmMain::cmbDrive_ItemClick);
    connect(cmbDrive, &QuFSOCombo::ItemGoto, this, &frmMain::cmbDrive_ItemGoto);
    connect(trvDir, &QuFSOTree::ItemClick, this, &frmMain::trvDir_ItemClick);
    connect(trvDir, &QuFSOTree::ItemGoto, this, &frmMain::trvDir_ItemGoto);
    connect(trvDir, &QuFSOTree::ItemRightClick, this, &frmMain::trvDir_ItemRightClick);
    connect(lstDirFiles, &QuFSOList::ItemDblClick, this, &frmMain::lstDirFiles_ItemDblClick);
    connect(lstDirFiles, &QuFSOList::ItemGoto, this, &frmMain::lstDirFiles_ItemGoto);
    connect(lstDirFiles, &QuFSOList::ItemRightClick, this, &frmMain::lstDirFiles_ItemRightClick);

    // Splitter bars.
    connect(picSplServise, &SplitterBar::MouseMove, this, &frmMain::picSplServise_MouseMove);
    connect(picSplFiles, &SplitterBar::MouseMove, this, &frmMain::picSplFiles_MouseMove);
    connect(picSplScript, &SplitterBar::MouseMove, this, &frmMain::picSplScript_MouseMove);
    connect(picSplServise, &SplitterBar::MouseUp, this, &frmMain::picSplServise_MouseUp);
    connect(picSplFiles, &SplitterBar::MouseUp, this, &frmMain::picSplFiles_MouseUp);
    connect(picSplScript, &SplitterBar::MouseUp, this, &frmMain::picSplScript_MouseUp);
}
