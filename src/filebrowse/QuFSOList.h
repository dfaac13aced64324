#pragma once

#include <QString>
#include <QWidget>

namespace QuFSOFiles {
class ListEntries;
}

class FileListBox;
class QAbstractItemView;
class QListView;
class QKeyEvent;
class QMouseEvent;
class QStackedLayout;
class QStandardItemModel;
class QTreeView;

// The file list: the drives, or the subfolders and then the files matching the
// pattern of one folder, in one of four views. Item events carry the item's
// full path and its PathType (2 a drive root, 3 a folder, 4 a file; 1 the
// empty path). The view type belongs to all file lists at once: setting it
// on one list changes what every list reads back and shows at its next fill.
// The pattern last set on any list is what every list reads back, but each
// list shows the files that match the pattern set on it.
class QuFSOList : public QWidget
{
    Q_OBJECT

public:
    explicit QuFSOList(QWidget *parent = nullptr);

    bool Enabled() const;
    void setEnabled(bool enabled);

    // The folder shown, ending in "/"; empty for the drive list, which a new
    // list shows.
    QString Path() const { return m_path; }
    void setPath(const QString &path);

    // File name patterns such as "*.htm;*.html"; "*.*" for every file.
    QString Pattern() const;
    void setPattern(const QString &pattern);

    // 1 large icons, 2 small icons, 3 list, 4 details; any other value is
    // kept and changes nothing.
    int TypeView() const;
    void setTypeView(int typeView);

    // Shows the parent folder, or the drive list for a drive root; true when
    // Path changed.
    bool GotoUp();
    // Reads the shown folder again, or its nearest existing folder.
    void Refresh();
    // The selected item relative to Path, without its trailing "/", and its
    // kind in `type` (0 when nothing is selected).
    QString Selected(int *type = nullptr) const;
    // Selects the item named by a key (a name, or with `isPath` a path, of
    // which the name counts) and reports it as clicked. False when no item
    // has that name.
    bool Selecting(const QString &key, bool isPath = false);

    // The inner views and model (for tests).
    QListView *listView() const { return lstFiles; }
    QTreeView *detailsView() const { return lstDetails; }
    QStandardItemModel *model() const { return m_model; }

signals:
    void ItemClick(const QString &path, int type);
    void ItemDblClick(const QString &path, int type);
    void ItemGoto(const QString &path, int type);
    void ItemRightClick(const QString &path, int type, int x, int y);
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool goTo(const QString &path, bool force);
    void recover();
    void itemClicked(int row);
    void dblClicked();
    void mouseDown(QAbstractItemView *view, QMouseEvent *event);
    bool keyDown(QAbstractItemView *view, QKeyEvent *event);
    int selectedRow() const;
    void selectRow(int row);
    QString keyAt(int row) const;
    QString itemNameOf(const QString &path) const;
    void loadIcons(bool large, QuFSOFiles::ListEntries &entries);
    void fitDetailsColumns();

    QStandardItemModel *m_model;
    FileListBox *lstVBFile;
    QListView *lstFiles;
    QTreeView *lstDetails;
    QStackedLayout *m_views;
    QString m_path;
    QString m_lastItemPath;
    bool m_rightPressed = false;
    int m_rightX = 0;
    int m_rightY = 0;
    // What the current fill has loaded; each list keeps its own.
    bool m_iconsLargeLoaded = false;
    bool m_iconsSmallLoaded = false;
    bool m_detailsLoaded = false;
    int m_selecting = 0; // > 0 while the control moves the selection itself
};
