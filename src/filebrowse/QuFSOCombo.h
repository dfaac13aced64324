#pragma once

#include <QString>
#include <QWidget>

class QComboBox;

// The drive-and-folder combo: "Мой компьютер", the drives, and the chain of
// folders from the drive of Path down to Path, each level indented one step
// further. Picking an entry reports it (ItemClick) and changes nothing: the
// host answers by setting Path, after which the combo reports ItemGoto.
// Events carry the path and its PathType (1 the computer, 2 a drive root,
// 3 a folder).
class QuFSOCombo : public QWidget
{
    Q_OBJECT

public:
    explicit QuFSOCombo(QWidget *parent = nullptr);

    bool Enabled() const;
    void setEnabled(bool enabled);

    // Empty for the computer, a drive root, or a folder ending in "/".
    // Setting the path it holds already, exactly as it holds it, does
    // nothing; a folder that does not exist is refused and nothing changes.
    QString Path() const { return m_path; }
    void setPath(const QString &path);

    // Reads the drives again and goes to the nearest existing folder of Path.
    void Refresh();

    QSize sizeHint() const override;

    // The inner combo (for tests).
    QComboBox *combo() const { return cmbFolders; }

signals:
    void ItemClick(const QString &path, int type);
    void ItemGoto(const QString &path, int type);
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmbFolders_Click(int index);

    QComboBox *cmbFolders;
    QString m_path;
    bool m_raise = true;
};
