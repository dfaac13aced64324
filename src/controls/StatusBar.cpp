/*
 * Builds a row of four labels and reads or writes their text by an index starting at 1.
 */
#include "controls/StatusBar.h"

#include <QLabel>

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    const int stretches[4] = {3, 4, 1, 1};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("sttMain_Panel%1").arg(i + 1));
        // Keeps text that looks like markup from being rendered as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(i < 2 ? 120 : 80);
        label->setContentsMargins(6, 0, 6, 0);
        // Permanent widgets are not covered by temporary messages; spare width is shared 3:4:1:1.
        addPermanentWidget(label, stretches[i]);
        m_panels.append(label);
    }
}

QString StatusBar::PanelText(int index) const
{
    if (index < 1 || index > PanelCount())
        return QString();
    return m_panels.at(index - 1)->text();
}

void StatusBar::SetPanelText(int index, const QString &text)
{
    if (index < 1 || index > PanelCount())
        return;
    QLabel *label = m_panels.at(index - 1);
    label->setText(text);
    // The tip gives the whole text when the panel is too narrow for it.
    label->setToolTip(text);
}

void StatusBar::ClearPanels()
{
    for (int i = 1; i <= PanelCount(); ++i)
        SetPanelText(i, QString());
}
