#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

// The hidden file list box (`lstVBFile`): the names of the files of its folder
// that match its pattern ("*.htm;*.html"; matched without regard to letter
// case, "*.*" matching every file), sorted by name, without hidden files.
class FileListBox : public QWidget
{
    Q_OBJECT

public:
    explicit FileListBox(QWidget *parent = nullptr);

    QString Path() const { return m_path; }
    void setPath(const QString &folder);
    QString Pattern() const { return m_pattern; }
    void setPattern(const QString &pattern);
    void Refresh();

    int ListCount() const { return static_cast<int>(m_names.size()); }
    // Entry 0 to ListCount() - 1; "" outside.
    QString List(int index) const;

private:
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
    QStringList m_names;
};
