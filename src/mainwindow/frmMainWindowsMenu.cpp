// frmMain: the Windows menu commands.

#include "mainwindow/frmMain.h"

#include "documents/CommandState.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentTabs.h"
#include "documents/frmContent.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void frmMain::mnuWindows_Click()
{
    mdlFile::UpdateCommandState();
}

void frmMain::mnuWindows_Cascade_Click()
{
    Arrange(0);
}

void frmMain::mnuWindows_Horizontal_Click()
{
    Arrange(1);
}

void frmMain::mnuWindows_Vertical_Click()
{
    Arrange(2);
}

void frmMain::mnuWindows_Max_Click()
{
    if (document_active <= 0 || !mdlFile::IsOpenDocument(document_active))
        return;
    frmContent *window = documentTable().documents.value(document_active);
    if (!window)
        return;
    window->SetWindowState(2);
    if (mdlFile::IsOpenDocument(document_active))
        window->SetFocusForm();
}

void frmMain::mnuWindows_Min_Click()
{
    SetChildState(1);
}

void frmMain::mnuWindows_Arrange_Click()
{
    if (document_active <= 0)
        return;
    Arrange(0);
    Arrange(3);
    RefocusDocument(document_active);
}

void frmMain::mnuWindows_File_Click(int Index)
{
    mdlFile::ActivateDocument(mdlFile::FindDocumentByMenuIndex(Index));
}

void frmMain::SetChildState(int state)
{
    const int active = document_active;
    if (active <= 0)
        return;
    RefocusDocument(active);
    // Minimising the active window makes the document area activate another
    // one, which it maximises when the minimised one was: while the states
    // change, activation maximises nothing.
    const bool maximisesNothing = mdiArea->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    const DocumentTable &table = documentTable();
    for (int i = 1; i < table.document_records.size(); ++i) {
        if (table.document_records.at(i).closed)
            continue;
        if (frmContent *window = table.documents.value(i))
            window->SetWindowState(state);
    }
    mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, maximisesNothing);
    // The window system moves the activation among the windows while it
    // changes their states; the document that was active stays so.
    if (!mdlFile::IsOpenDocument(active))
        return;
    document_active = active;
    mdlFile::SelectDocumentEntries(active);
    RefocusDocument(active);
}

void frmMain::Arrange(int arrangement)
{
    const QList<QMdiSubWindow *> all = mdiArea->subWindowList(QMdiArea::CreationOrder);
    QList<QMdiSubWindow *> windows; // shown and not minimised
    QList<QMdiSubWindow *> icons;   // minimised
    for (QMdiSubWindow *w : all) {
        if (w->isHidden())
            continue;
        if (w->isMinimized())
            icons.append(w);
        else
            windows.append(w);
    }
    const QRect area = mdiArea->viewport()->rect();
    switch (arrangement) {
    case 0:
        mdiArea->cascadeSubWindows();
        break;
    case 1:
    case 2: {
        if (windows.isEmpty())
            break;
        // Room at the bottom for the icons of minimised windows.
        int iconRow = 0;
        if (!icons.isEmpty())
            iconRow = icons.first()->minimumSizeHint().height();
        const QRect room = area.adjusted(0, 0, 0, -iconRow);
        const int n = static_cast<int>(windows.size());
        for (int i = 0; i < n; ++i) {
            QMdiSubWindow *w = windows.at(i);
            if (w->isMaximized())
                w->showNormal();
            QRect r;
            if (arrangement == 1) { // one above the other
                const int h = room.height() / n;
                r = QRect(room.left(), room.top() + i * h, room.width(),
                          i == n - 1 ? room.height() - i * h : h);
            } else { // side by side
                const int wd = room.width() / n;
                r = QRect(room.left() + i * wd, room.top(), i == n - 1 ? room.width() - i * wd : wd,
                          room.height());
            }
            w->setGeometry(r);
        }
        break;
    }
    case 3: {
        // The icons of minimised windows in a row along the bottom edge.
        int x = area.left();
        int y = area.bottom() + 1;
        for (QMdiSubWindow *w : icons) {
            const QSize size = w->size();
            if (x + size.width() > area.right() + 1 && x > area.left()) {
                x = area.left();
                y -= size.height();
            }
            w->move(x, y - size.height());
            x += size.width();
        }
        break;
    }
    default:
        break;
    }
}
