#pragma once

#include <QStatusBar>
#include <QVector>

class QLabel;

// The status bar `sttMain`: four panels addressed from 1 (1 the document's
// name or path, 2 the text size or the save report, 3 the caret, 4 the code
// pages).
class StatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit StatusBar(QWidget *parent = nullptr);

    int PanelCount() const { return static_cast<int>(m_panels.size()); }
    // Panel text by 1-based index; "" and no effect outside 1 to PanelCount().
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString &text);
    // Empties all four panels.
    void ClearPanels();

private:
    QVector<QLabel *> m_panels;
};
