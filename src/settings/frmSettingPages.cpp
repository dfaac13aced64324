// frmSetting: building the tree, the ten pages and the two buttons. The
// window's layout is fixed: the tree on the left, one page at a time to its
// right, the buttons below the page area at its right end.

#include "settings/frmSetting.h"

#include "controls/ComboBox.h"
#include "controls/ControlGeometry.h"
#include "controls/ToolBar.h"
#include "controls/TreeView.h"
#include "platform/FocusedButton.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

// The tree and folder pictures are the main window's, in the library's
// resources, which a static library has to register itself.
static void initSettingResources()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, so this function stands outside the
    // unnamed one below.
    Q_INIT_RESOURCE(mainwindow);
}

namespace {

// Geometry in twips.
constexpr int kTreeLeft = 60;
constexpr int kTreeTop = 80;
// The tree's least width. FitToTexts widens the tree when its texts need more, and the pages then
// move right by the same amount.
constexpr int kTreeWidth = 2160;
// The tree ends at 60 + 2160 = 2220, so kTreeGap comes to 80 twips. FitToTexts keeps that gap when
// the tree grows.
constexpr int kPageLeft = 2300;
constexpr int kPageTop = 80;
// The least size of the page area. At 15 twips per pixel the width is 380 pixels, which leaves 50
// beside a caption of kCaptionPixels for the check mark and the frame's margins.
constexpr int kPageWidth = 5700;
constexpr int kPageHeight = 4400;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 120;
// Room between the tree and the pages, below the pages and around the window.
constexpr int kTreeGap = kPageLeft - kTreeLeft - kTreeWidth;
constexpr int kMargin = 120;

// Width in pixels that a caption of a control on a page may take before it
// goes on in a further line.
constexpr int kCaptionPixels = 330;

// The caption broken into lines at blanks, so that no line is wider than
// `pixels` (a single word longer than that keeps its own line).
QString WrappedCaption(const QString &text, const QFontMetrics &metrics, int pixels)
{
    // Words are gathered greedily. With 10 pixels per character and a limit of 80, "aaa bbb ccc"
    // starts with "aaa" (30), takes "bbb" (70), and would reach 110 with "ccc", so the result is
    // "aaa bbb" and "ccc" on two lines.
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The test for an empty line keeps an overlong first word from putting an empty line
        // before itself.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > pixels) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    // The loop stores a line only when the next word overflows it, so the last line is still
    // pending here. An empty caption gives one empty line, which joins to an empty string.
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

QLabel *NewLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    // Plain text keeps QLabel from guessing that a caption is rich text and reading its characters
    // as markup.
    label->setTextFormat(Qt::PlainText);
    // A wrapping label needs more height as it gets narrower, which is why FitToTexts also asks
    // the layouts for their height at a given width.
    label->setWordWrap(true);
    return label;
}

ComboBox *NewList(QWidget *parent, const QStringList &items)
{
    auto *list = new ComboBox(parent);
    for (const QString &item : items)
        list->AddItem(item);
    return list;
}

QGroupBox *NewFrame(QWidget *parent, const QString &text)
{
    auto *frame = new QGroupBox(text, parent);
    // A layout built with a widget as its parent installs itself there and belongs to it.
    // FrameLayout fetches it again from the frame.
    new QVBoxLayout(frame);
    return frame;
}

// A row of a label and its control (and a further control after it).
QHBoxLayout *Row(QWidget *first, QWidget *second, QWidget *third = nullptr)
{
    // The row has no parent yet. The layout that receives it through addLayout() takes ownership,
    // so each row must be added to one.
    auto *row = new QHBoxLayout;
    row->addWidget(first);
    // The stretch of 1 gives spare width to the second control, while the first and third keep the
    // width they ask for.
    row->addWidget(second, 1);
    if (third != nullptr)
        row->addWidget(third);
    return row;
}

QVBoxLayout *PageLayout(QWidget *page)
{
    // The cast is unchecked. It holds for pages made by AddPage, which gives each of them a
    // QVBoxLayout.
    return static_cast<QVBoxLayout *>(page->layout());
}

QVBoxLayout *FrameLayout(QGroupBox *frame)
{
    // The cast is unchecked here too and holds for frames made by NewFrame.
    return static_cast<QVBoxLayout *>(frame->layout());
}

} // namespace

void frmSetting::CreateControls()
{
    // The resources must be registered before the pictures below are loaded from their
    // ":/mainwindow" paths.
    initSettingResources();
    imgTree = ImageList(QSize(16, 16));
    // The order of the two calls matters, because the pictures are numbered from 1: the group
    // picture is 1 and the entry picture is 2.
    imgTree.add(QStringLiteral(":/mainwindow/icons/tree_group.svg"), QStringLiteral("page"));
    imgTree.add(QStringLiteral(":/mainwindow/icons/tree_entry.svg"), QStringLiteral("subpage"));
    // This list must be filled before BuildDialogsPage runs, since the folder buttons made there
    // take their picture from it.
    imgMenu = ImageList(QSize(16, 16));
    imgMenu.add(QStringLiteral(":/mainwindow/icons/open.svg"), QStringLiteral("folder"));

    // This is the designed place. Form_Load shows the first page in it, and FitToTexts replaces it
    // once the texts can be measured.
    m_pagePlace = QRect(kPageLeft, kPageTop, kPageWidth, kPageHeight);

    trvSetting = new TreeView(this);
    trvSetting->SetImageList(&imgTree);
    trvSetting->setIndentation(Ctl::ToPixels(150));

    // Qt's default tab order follows the order of creation, so the Tab key goes from the tree
    // through the controls of the shown page to the two buttons. Moving a builder or a control
    // within one changes that path.
    BuildIndexPage();
    BuildStartPage();
    BuildMainPage();
    BuildMainPanelsPage();
    BuildMainFilesPage();
    BuildDialogsPage();
    BuildFilesPage();
    BuildFilesViewPage();
    BuildTextPage();
    BuildProjectsPage();

    cmmUpdate = new QPushButton(QStringLiteral("Обновить"), this);
    cmmCancel = new QPushButton(QStringLiteral("Отменить"), this);
    // Enter presses "Обновить" unless a button has the focus; Esc rejects the
    // window as "Отменить" does.
    FocusedButton::TakesEnter(cmmUpdate);
    FocusedButton::TakesEnter(cmmCancel);
    cmmUpdate->setDefault(true);
}

void frmSetting::FitToTexts()
{
    // Polishing applies the final style and font. Measuring earlier could give sizes for another
    // font.
    ensurePolished();
    // The tree shows its widest item whole (the tree is filled and expanded
    // by now).
    const int treeWidth = qMax(kTreeWidth, Ctl::FromPixels(trvSetting->ContentWidth() + 4));
    // Every page gets the room that the fullest of them needs.
    int pageWidth = Ctl::ToPixels(kPageWidth);
    // The common width has to be settled before any height is measured, because the height of
    // wrapped labels depends on it. Hidden pages can be measured as well: only the page itself is
    // hidden, not its controls, so its layout still counts them. std::as_const keeps the loop from
    // detaching the map.
    for (const QWidget *page : std::as_const(picInfo))
        pageWidth = qMax(pageWidth, page->layout()->minimumSize().width());
    int pageHeight = Ctl::ToPixels(kPageHeight);
    for (const QWidget *page : std::as_const(picInfo)) {
        const QLayout *layout = page->layout();
        pageHeight = qMax(pageHeight, layout->minimumSize().height());
        // The plain minimum height does not take the final width into account. A layout with
        // wrapped labels is therefore asked again for its height at exactly the common width.
        if (layout->hasHeightForWidth())
            pageHeight = qMax(pageHeight, layout->totalHeightForWidth(pageWidth));
    }
    // The maximum is taken again in twips, because going to pixels and back can lose a fraction:
    // 4400 twips are 293.3 pixels, and 293 pixels are only 4395 twips.
    m_pagePlace = QRect(kTreeLeft + treeWidth + kTreeGap, kPageTop,
                        qMax(kPageWidth, Ctl::FromPixels(pageWidth)),
                        qMax(kPageHeight, Ctl::FromPixels(pageHeight)));
    // The tree and the pages share the same top and height, so their lower edges line up.
    Ctl::Move(trvSetting, kTreeLeft, kTreeTop, treeWidth, m_pagePlace.height());

    // The buttons below the page area at its right end, "Обновить" first.
    const int buttonWidth = std::max({kButtonWidth, Ctl::FromPixels(cmmUpdate->sizeHint().width()),
                                      Ctl::FromPixels(cmmCancel->sizeHint().width())});
    // Both buttons get the same size, and neither falls below the designed one. The height is
    // measured on "Обновить" alone.
    const int buttonHeight = qMax(kButtonHeight, Ctl::FromPixels(cmmUpdate->sizeHint().height()));
    // With nothing enlarged, the page area ends at 80 + 4400 = 4480, so the buttons start at 4600.
    // Its right edge is 2300 + 5700 = 8000.
    const int buttonTop = m_pagePlace.top() + m_pagePlace.height() + kMargin;
    const int pageRight = m_pagePlace.left() + m_pagePlace.width();
    // The buttons are placed from the right edge leftwards. With the designed sizes "Отменить"
    // starts at 8000 - 1215 = 6785, and "Обновить" at 8000 - 2430 - 120 = 5450. The latter ends at
    // 6665, which leaves the gap of 120.
    Ctl::Move(cmmCancel, pageRight - buttonWidth, buttonTop, buttonWidth, buttonHeight);
    Ctl::Move(cmmUpdate, pageRight - 2 * buttonWidth - kButtonGap, buttonTop, buttonWidth,
              buttonHeight);

    // The size is fixed, so the user cannot resize the window and nothing has to be laid out again
    // later. With the designed sizes it is 8000 + 120 = 8120 by 4600 + 375 + 120 = 5095 twips.
    setFixedSize(Ctl::ToPixels(pageRight + kMargin), Ctl::ToPixels(buttonTop + buttonHeight + kMargin));
    // Form_Load placed the shown page in the old rectangle, so it is moved to the new one here.
    // The other pages follow when they are shown.
    ShowPage(CurrentPage());
}

// Creates an empty page with a bold heading and enters it in picInfo under `n`. The heading's
// pointer is stored through the reference in the caller's member. The number must be unique, since
// a second insert under it would replace the first page in the map and ShowPage would no longer
// reach that page.
QWidget *frmSetting::AddPage(int n, QLabel *&heading, const QString &text)
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    // Without margins of its own, the page's content starts exactly at the corner of the page
    // area.
    layout->setContentsMargins(0, 0, 0, 0);
    heading = NewLabel(page, text);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    // Each page starts hidden. Otherwise the pages would all appear with the window, one on top of
    // another, until ShowPage sorts them out.
    page->setVisible(false);
    picInfo.insert(n, page);
    return page;
}

QCheckBox *frmSetting::NewCheckBox(QWidget *parent, const QString &text)
{
    auto *box = new QCheckBox(parent);
    // A check box does not wrap its caption by itself, so the line breaks are put into the text.
    // They are measured with the font the box has at this moment.
    box->setText(WrappedCaption(text, box->fontMetrics(), kCaptionPixels));
    return box;
}

QLineEdit *frmSetting::NewNumberBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    // The limit of 1000 twips, about 66 pixels, holds even where Row gives the box the stretch, so
    // the spare width stays empty.
    box->setMaximumWidth(Ctl::ToPixels(1000));
    return box;
}

// `index` only chooses the hint: 0 for the folder to open from, 1 for the folder to save to. It is
// the same index that the picker's handler gets for its title.
ToolBar *frmSetting::NewFolderButton(QWidget *parent, int index)
{
    auto *bar = new ToolBar(parent);
    bar->SetImageList(&imgMenu);
    bar->Add(0, QStringLiteral("folder"), QString(), 0, 1);
    bar->SetToolTipText(1, index == 0 ? QStringLiteral("Выбор каталога для открытия файлов")
                                      : QStringLiteral("Выбор каталога для сохранения файлов"));
    // The fixed width, the button plus 60 twips, keeps the bar from taking width from the path box
    // in the same row.
    bar->setFixedWidth(Ctl::ToPixels(bar->ButtonWidth(1) + 60));
    return bar;
}

// ---- The pages ---------------------------------------------------------------------

void frmSetting::BuildIndexPage()
{
    QWidget *page = AddPage(0, lblIndex, QStringLiteral("Настройка параметров"));
    lblIndex_Text = NewLabel(page, QString());
    PageLayout(page)->addWidget(lblIndex_Text);
    // Each page is given the height of the fullest one. The stretch at the end takes what is left
    // over, so the controls stay together at the top instead of spreading out.
    PageLayout(page)->addStretch();
}

void frmSetting::BuildStartPage()
{
    QWidget *page = AddPage(1, lblStart, QStringLiteral("Запуск программы"));
    chcStart_New = NewCheckBox(page, QStringLiteral("Создавать новый файл указанного типа"));
    // Radio buttons with the same parent exclude each other, so making both children of the page
    // is what leaves only one of them checked.
    optStart_New[0] = new QRadioButton(QStringLiteral("Пустой файл"), page);
    optStart_New[1] = new QRadioButton(QStringLiteral("По шаблону"), page);
    // Unlike the lists made by NewList, these two are created without items.
    cmbStart_New[0] = new ComboBox(page);
    cmbStart_New[1] = new ComboBox(page);
    chcStart_Create = NewCheckBox(page, QStringLiteral("Активизировать диалог создания файла"));
    chcStart_Open = NewCheckBox(page, QStringLiteral("Активизировать диалог открытия файла"));
    chcStart_Advice = NewCheckBox(page, QStringLiteral("Активизировать диалог советов дня"));

    auto *choices = new QGridLayout;
    // The indent of 300 twips, 20 pixels, shows that the choices belong to the check box above
    // them.
    choices->setContentsMargins(Ctl::ToPixels(300), 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        // Option i and list i share a row. optStart_New_Click relies on the same pairing when it
        // enables the list whose index was clicked.
        choices->addWidget(optStart_New[i], i, 0);
        choices->addWidget(cmbStart_New[i], i, 1);
    }
    // The lists' column takes the spare width, and the options keep their own.
    choices->setColumnStretch(1, 1);

    QVBoxLayout *layout = PageLayout(page);
    layout->addWidget(chcStart_New);
    layout->addLayout(choices);
    layout->addWidget(chcStart_Create);
    layout->addWidget(chcStart_Open);
    layout->addWidget(chcStart_Advice);
    layout->addStretch();
}

void frmSetting::BuildMainPage()
{
    QWidget *page = AddPage(2, lblMain, QStringLiteral("Главное окно"));
    frmMain_Code = NewFrame(page, QStringLiteral("Указание кодировок в служебной панеле"));
    // The check boxes are children of the frame, not of the page, so they are added to the frame's
    // layout. The page's layout holds only the frame.
    chcMain_Code_File = NewCheckBox(frmMain_Code, QStringLiteral("Исходная кодировка файла"));
    chcMain_Code_View =
        NewCheckBox(frmMain_Code, QStringLiteral("В какой кодировке открывать файл"));
    FrameLayout(frmMain_Code)->addWidget(chcMain_Code_File);
    FrameLayout(frmMain_Code)->addWidget(chcMain_Code_View);
    chcMain_FullPath =
        NewCheckBox(page, QStringLiteral("В статус строке показывать полный путь к файлу"));
    lblMain_PasteColor = NewLabel(page, QStringLiteral("Вставить цвет как:"));
    // A wrapping label could be squeezed onto several lines beside the stretching box. Without
    // wrapping it keeps its whole text on one line.
    lblMain_PasteColor->setWordWrap(false);
    txtMain_PasteColor = new QLineEdit(page);
    lblMain_PasteColorComment = NewLabel(
        page, QStringLiteral("Разделитель | означает HTML-цвет, две точки .. означают выделенный "
                             "текст в текстовом поле"));

    QVBoxLayout *layout = PageLayout(page);
    layout->addWidget(frmMain_Code);
    layout->addWidget(chcMain_FullPath);
    layout->addLayout(Row(lblMain_PasteColor, txtMain_PasteColor));
    layout->addWidget(lblMain_PasteColorComment);
    layout->addStretch();
}

void frmSetting::BuildMainPanelsPage()
{
    QWidget *page = AddPage(21, lblMain_Panels, QStringLiteral("Настройка панелей инструментов"));
    chcMain_Panels_Standart = NewCheckBox(page, QStringLiteral("Стандартная панель кнопок"));
    chcMain_Panels_Servise = NewCheckBox(page, QStringLiteral("Служебная панель вкладышей"));
    chcMain_Panels_Tegs =
        NewCheckBox(page, QStringLiteral("Панель вкладышей с кнопками быстрой вставки"));
    chcMain_Panels_Files = NewCheckBox(page, QStringLiteral("Панель вкладышей открытых файлов"));
    chcMain_Panels_Status = NewCheckBox(page, QStringLiteral("Панель состояния"));

    QVBoxLayout *layout = PageLayout(page);
    // The order of this list is the order on the page; the order of creation above decides the tab
    // order, so the two are kept alike.
    for (QCheckBox *box : {chcMain_Panels_Standart, chcMain_Panels_Servise, chcMain_Panels_Tegs,
                           chcMain_Panels_Files, chcMain_Panels_Status})
        layout->addWidget(box);
    layout->addStretch();
}

void frmSetting::BuildMainFilesPage()
{
    QWidget *page = AddPage(22, lblMain_Files, QStringLiteral("Панель вкладышей открытых файлов"));
    lblMain_Files_LenFile = NewLabel(page, QStringLiteral("Максимальная длина имени документа"));
    txtMain_Files_LenFile = NewNumberBox(page);
    lblMain_Files_LenFile2 = NewLabel(page, QStringLiteral("символов"));
    // The unit stands after the box as the third control of the row and must stay on one line
    // there.
    lblMain_Files_LenFile2->setWordWrap(false);
    lblMain_Files_Place = NewLabel(page, QStringLiteral("Месторасположение панели"));
    // The position in the list carries the choice: 0 is above, 1 is below. Reordering the texts
    // would change what a position stands for.
    cmbMain_Files_Place = NewList(page, {QStringLiteral("Сверху (под панелью кнопок)"),
                                         QStringLiteral("Снизу (над статус строкой)")});
    chcMain_Files_Picture = NewCheckBox(page, QStringLiteral("Показывать картинки во вкладышах"));

    QVBoxLayout *layout = PageLayout(page);
    layout->addLayout(Row(lblMain_Files_LenFile, txtMain_Files_LenFile, lblMain_Files_LenFile2));
    layout->addWidget(lblMain_Files_Place);
    layout->addWidget(cmbMain_Files_Place);
    layout->addWidget(chcMain_Files_Picture);
    layout->addStretch();
}

void frmSetting::BuildDialogsPage()
{
    QWidget *page = AddPage(3, lblDialogs, QStringLiteral("Диалоговые окна"));
    // Both frames below offer these views in the same order, so a position means the same view in
    // either list.
    const QStringList views = {QStringLiteral("Крупные значки"), QStringLiteral("Мелкие значки"),
                               QStringLiteral("Список"), QStringLiteral("Таблица")};

    // The two frames differ only in their title and in the members that receive the controls. The
    // struct holds references to those member pointers, so one loop can build both frames and
    // still fill the form's own fields.
    struct DialogFrame
    {
        QGroupBox *&frame;
        const char *title;
        QCheckBox *&useDefault;
        QLabel *&pathLabel;
        QLineEdit *&path;
        QLabel *&viewLabel;
        ComboBox *&view;
    };
    const DialogFrame frames[] = {
        {frmDialogs_Open, "Диалог открытия файлов", chcDialogs_Open_UseDefault,
         lblDialogs_Open_Path, txtDialogs_Open_Path, lblDialogs_Open_View, cmbDialogs_Open_View},
        {frmDialogs_Save, "Диалог сохранения файлов", chcDialogs_Save_UseDefault,
         lblDialogs_Save_Path, txtDialogs_Save_Path, lblDialogs_Save_View, cmbDialogs_Save_View},
    };
    QVBoxLayout *layout = PageLayout(page);
    for (int i = 0; i < 2; ++i) {
        // The const covers the struct but not what its references lead to, so the assignments
        // below reach the form's members. Each control is created in the frame made just before
        // it.
        const DialogFrame &f = frames[i];
        // The title is a plain char literal in UTF-8, unlike the QStringLiteral texts, so it has
        // to be decoded here.
        f.frame = NewFrame(page, QString::fromUtf8(f.title));
        f.useDefault =
            NewCheckBox(f.frame, QStringLiteral("Использовать стандартный диалог Windows"));
        f.pathLabel = NewLabel(f.frame, QStringLiteral("Путь по умолчанию"));
        f.pathLabel->setWordWrap(false);
        f.path = new QLineEdit(f.frame);
        // The loop index joins the button to its frame: 0 is the open folder and 1 the save
        // folder. tlbDialogs_Path_ButtonClick chooses the path box by the same index, so the
        // frames must keep this order.
        tlbDialogs_Path[i] = NewFolderButton(f.frame, i);
        f.viewLabel = NewLabel(f.frame, QStringLiteral("Вид файлов и папок"));
        f.viewLabel->setWordWrap(false);
        f.view = NewList(f.frame, views);
        QVBoxLayout *inner = FrameLayout(f.frame);
        inner->addWidget(f.useDefault);
        // The path box stretches between its label and the folder button, so a long path gets all
        // the spare width.
        inner->addLayout(Row(f.pathLabel, f.path, tlbDialogs_Path[i]));
        inner->addLayout(Row(f.viewLabel, f.view));
        layout->addWidget(f.frame);
    }

    chcDialogs_Equal = NewCheckBox(page, QStringLiteral("Синхронизировать путь к файлам для "
                                                        "диалогов открытия и сохранения файлов"));
    lblDialogs_CodeMax = NewLabel(page, QStringLiteral("Максимальная длина текста для просмотра "
                                                       "в окне изменения кодировки"));
    txtDialogs_CodeMax = NewNumberBox(page);
    layout->addWidget(chcDialogs_Equal);
    // This label may wrap because its text is long; the number box beside it is held to its own
    // narrow limit.
    layout->addLayout(Row(lblDialogs_CodeMax, txtDialogs_CodeMax));
    layout->addStretch();
}

void frmSetting::BuildFilesPage()
{
    QWidget *page = AddPage(4, lblFiles, QStringLiteral("Работа с файлами и документами"));
    chcFiles_F2 = NewCheckBox(page, QStringLiteral("Сохранять документ по \"F2\""));
    lblFiles_SaveCode = NewLabel(page, QStringLiteral("Сохранять в кодировке"));
    // As in the other lists, the position is the choice: 0 the file's source encoding, 1 the
    // current one, 2 Windows.
    cmbFiles_SaveCode = NewList(page, {QStringLiteral("В исходной кодировке файла"),
                                       QStringLiteral("В текущей кодировке"),
                                       QStringLiteral("В кодировке Windows")});
    frmFiles_Magazin = NewFrame(page, QStringLiteral("Журнал файлов"));
    chcFiles_Magazin_Clear =
        NewCheckBox(frmFiles_Magazin, QStringLiteral("Очищать журнал при запуске программы"));
    // The label and the number box are children of the frame, and their row goes into the frame's
    // layout with the check box.
    lblFiles_Magazin_Count = NewLabel(frmFiles_Magazin, QStringLiteral("Количество файлов в журнале"));
    txtFiles_Magazin_Count = NewNumberBox(frmFiles_Magazin);
    FrameLayout(frmFiles_Magazin)->addWidget(chcFiles_Magazin_Clear);
    FrameLayout(frmFiles_Magazin)->addLayout(Row(lblFiles_Magazin_Count, txtFiles_Magazin_Count));

    QVBoxLayout *layout = PageLayout(page);
    layout->addWidget(chcFiles_F2);
    layout->addWidget(lblFiles_SaveCode);
    layout->addWidget(cmbFiles_SaveCode);
    layout->addWidget(frmFiles_Magazin);
    layout->addStretch();
}

void frmSetting::BuildFilesViewPage()
{
    QWidget *page = AddPage(41, lblFiles_View, QStringLiteral("Просмотр документов в браузере"));
    // The same scheme as on the dialogs page: references to the member pointers let one loop fill
    // the fields of three frames. Each frame has one check box for the built-in browser and one
    // for an external browser.
    struct ViewFrame
    {
        QGroupBox *&frame;
        const char *title;
        QCheckBox *&inner;
        QCheckBox *&outer;
    };
    const ViewFrame frames[] = {
        {frmFiles_View_Server, "Имитация работы сервера", chcFiles_View_ServerInner,
         chcFiles_View_ServerOuter},
        {frmFiles_View_Open, "Открывать временный HTML-файл", chcFiles_View_OpenInner,
         chcFiles_View_OpenOuter},
        {frmFiles_View_Save, "Сохранять документ", chcFiles_View_SaveInner,
         chcFiles_View_SaveOuter},
    };
    QVBoxLayout *layout = PageLayout(page);
    // The frames appear on the page in the order of the array. An entry's fields must stay in the
    // order of the struct, because inner and outer have the same type and the compiler would not
    // notice an exchange.
    for (const ViewFrame &f : frames) {
        f.frame = NewFrame(page, QString::fromUtf8(f.title));
        f.inner = NewCheckBox(f.frame,
                              QStringLiteral("При просмотре во встроенном в программу браузере"));
        f.outer = NewCheckBox(f.frame, QStringLiteral("При просмотре во внешнем браузере"));
        FrameLayout(f.frame)->addWidget(f.inner);
        FrameLayout(f.frame)->addWidget(f.outer);
        layout->addWidget(f.frame);
    }
    layout->addStretch();
}

void frmSetting::BuildTextPage()
{
    QWidget *page = AddPage(5, lblText, QStringLiteral("Работа с текстом"));
    chcText_PrintSetup =
        NewCheckBox(page, QStringLiteral("При печати показывать диалог настройки печати"));
    // The adjacent literals form one string. The blank at the end of a piece separates the words
    // at the seam, and WrappedCaption can break lines only at blanks.
    chcText_NoPrint = NewCheckBox(page, QStringLiteral("Видимость непечатных символов (пробелы и "
                                                       "табуляторы) настраивать по предыдущему "
                                                       "документу"));
    chcText_Default = NewCheckBox(page, QStringLiteral("Использовать как основу для подцветки "
                                                       "синтаксиса всех языков файл default.ini"));
    QVBoxLayout *layout = PageLayout(page);
    layout->addWidget(chcText_PrintSetup);
    layout->addWidget(chcText_NoPrint);
    layout->addWidget(chcText_Default);
    layout->addStretch();
}

void frmSetting::BuildProjectsPage()
{
    QWidget *page = AddPage(6, lblProjects, QStringLiteral("Управление проектами"));
    lblProjects_RecStructure = NewLabel(page, QStringLiteral("Структура выборки файлов:"));
    // Position 0 is the flat listing, 1 the grouping by folder and 2 the tree of drives and
    // folders.
    cmbProjects_RecStructure = NewList(page, {QStringLiteral("Как листинг отдельных элементов"),
                                              QStringLiteral("Сгруппированный по каталогам"),
                                              QStringLiteral("В виде дерева дисков и каталогов")});
    lblProjects_DefaultName = NewLabel(page, QStringLiteral("Имя создаваемого файла проекта:"));
    txtProjects_DefaultName = new QLineEdit(page);
    chcProjects_OpenAdd =
        NewCheckBox(page, QStringLiteral("При открытии файлов добавлять их в выборку файлов"));
    lblProjects_Close =
        NewLabel(page, QStringLiteral("При закрытии программы для измененных проектов:"));
    // Position 0 saves by itself, 1 asks first and 2 discards the changes.
    cmbProjects_Close = NewList(page, {QStringLiteral("Сохранять изменения автоматически"),
                                       QStringLiteral("Запрашивать подтверждение"),
                                       QStringLiteral("Не сохранять изменения")});
    frmProjects_DefaultSet =
        NewFrame(page, QStringLiteral("Настройки по умолчанию для элементов проекта"));
    chcProjects_ParserSubFolder =
        NewCheckBox(frmProjects_DefaultSet, QStringLiteral("Парсировать подкаталоги при загрузке"));
    chcProjects_ParserLoad = NewCheckBox(frmProjects_DefaultSet,
                                         QStringLiteral("Добавлять вложенные элементы при загрузке"));
    chcProjects_ExpandedLoad =
        NewCheckBox(frmProjects_DefaultSet, QStringLiteral("Раскрывать узел при загрузке элемента"));
    // The three check boxes go into the frame, whose own layout then counts toward the height of
    // the page.
    for (QCheckBox *box : {chcProjects_ParserSubFolder, chcProjects_ParserLoad,
                           chcProjects_ExpandedLoad})
        FrameLayout(frmProjects_DefaultSet)->addWidget(box);

    QVBoxLayout *layout = PageLayout(page);
    // The controls stand 45 twips, 3 pixels, apart. This page's height counts toward the height
    // shared by all the pages, so a wider spacing here could make the whole window taller.
    layout->setSpacing(Ctl::ToPixels(45));
    layout->addWidget(lblProjects_RecStructure);
    layout->addWidget(cmbProjects_RecStructure);
    layout->addWidget(lblProjects_DefaultName);
    layout->addWidget(txtProjects_DefaultName);
    layout->addWidget(chcProjects_OpenAdd);
    layout->addWidget(lblProjects_Close);
    layout->addWidget(cmbProjects_Close);
    layout->addWidget(frmProjects_DefaultSet);
    layout->addStretch();
}
