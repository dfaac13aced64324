/*
 * Builds the buttons of a dialog toolbar from one table and keeps a folder combo and a file list
 * on the same folder. The table serves both directions: Fill uses its words as button keys, and
 * TypeViewOfWord turns such a key back into a view number. The functions that take both controls
 * hold no state; they compare the paths the controls report, then choose between a reread and a
 * move.
 */
#include "filebrowse/DialogToolbar.h"

#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "controls/ControlGeometry.h"
#include "controls/ToolBar.h"

#include <QApplication>
#include <QStyle>
#include <QToolButton>

#include <array>

namespace {

struct ViewWord
{
    const char *key;
    int typeView;
    const char *tip;
    QStyle::StandardPixmap picture;
};

const std::array<ViewWord, 4> kViewWords{{
    {"icons", 1, "Крупные значки", QStyle::SP_FileDialogContentsView},
    {"small", 2, "Мелкие значки", QStyle::SP_FileDialogInfoView},
    {"list", 3, "Список", QStyle::SP_FileDialogListView},
    {"detals", 4, "Подробная информация", QStyle::SP_FileDialogDetailedView},
}};

void addButton(ToolBar &toolbar, const QString &key, const QString &tip,
               QStyle::StandardPixmap picture)
{
    const int position = toolbar.Add(0, key);
    toolbar.SetToolTipText(position, tip);
    // A position without a button keeps its tooltip and simply gets no picture.
    if (QToolButton *button = toolbar.Button(position))
        button->setIcon(QApplication::style()->standardIcon(picture));
}

} // namespace

namespace DialogToolbar {

void Fill(ToolBar &toolbar)
{
    addButton(toolbar, QStringLiteral("updir"), QStringLiteral("На уровень вверх"),
              QStyle::SP_FileDialogToParent);
    addButton(toolbar, QStringLiteral("refresh"), QStringLiteral("Обновить"),
              QStyle::SP_BrowserReload);
    for (const ViewWord &view : kViewWords)
        addButton(toolbar, QLatin1String(view.key), QString::fromUtf8(view.tip), view.picture);
    // The sum is converted to pixels once, at the end: two buttons of 300 give 60 + 300 + 300 =
    // 660 before conversion. Positions count from 1.
    int width = 60;
    for (int i = 1; i <= toolbar.Count(); ++i)
        width += toolbar.ButtonWidth(i);
    toolbar.setFixedWidth(Ctl::ToPixels(width));
}

int TypeViewOfWord(const QString &word)
{
    for (const ViewWord &view : kViewWords) {
        if (word == QLatin1String(view.key))
            return view.typeView;
    }
    return 0;
}

void ShowFolder(QuFSOCombo &combo, QuFSOList &list, const QString &folder)
{
    // The combo's setPath returns at once for the path it already shows, so only Refresh rereads
    // it.
    if (combo.Path() == folder)
        combo.Refresh();
    else
        combo.setPath(folder);
    if (list.Path() == folder)
        list.Refresh();
    else
        list.setPath(folder);
}

void Refresh(QuFSOCombo &combo, QuFSOList &list)
{
    // Taken first, because Refresh can move the combo to a parent folder.
    const QString before = combo.Path();
    combo.Refresh();
    if (combo.Path() != before)
        list.setPath(combo.Path());
    else
        list.Refresh();
}

} // namespace DialogToolbar
