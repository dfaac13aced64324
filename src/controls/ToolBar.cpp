/*
 * Keeps two parallel lists, the entries in m_buttons and the items of the flow layout, and a
 * button's position is its index in either plus one. Add and Remove change both at the same index,
 * so neither may be touched alone. Pictures are resolved from the image list by refreshIcon, which
 * runs again whenever the list or a picture index changes. Adding, removing or hiding a button
 * leaves the bar's height as it was; the owner calls Refresh afterwards to wrap the rows and
 * resize the bar.
 */
#include "controls/ToolBar.h"

#include "controls/ControlGeometry.h"
#include "controls/FlowLayout.h"
#include "platform/ImageList.h"

#include <QFrame>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace {
constexpr int kHSpace = 1; // pixels between two buttons of a row
constexpr int kVSpace = 2; // pixels between two rows

// The size the flow layout gives a widget: its size hint within its own
// least and greatest size.
QSize laidOutSize(const QWidget *w)
{
    // The greatest size is applied last and so wins. A separator fixed at 6 by 24 pixels comes out
    // as exactly that, whatever its hint says.
    return w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
}
} // namespace

ToolBar::ToolBar(QWidget *parent)
    : QWidget(parent), m_flow(new FlowLayout(nullptr, kHSpace, kVSpace))
{
    m_flow->setContentsMargins(2, 2, 2, 2);
    // The layout must not impose a minimum size on the bar, which may be narrower than its buttons
    // and then wraps them.
    m_flow->setSizeConstraint(QLayout::SetNoConstraint);
    setLayout(m_flow);
}

void ToolBar::SetImageList(const ImageList *list)
{
    m_images = list;
    // Buttons added before the list was set get their pictures here; a null list takes the
    // pictures away.
    for (int i = 1; i <= Count(); ++i)
        refreshIcon(i);
}

void ToolBar::SetIconPixels(int pixels)
{
    m_iconPixels = pixels;
    for (int i = 1; i <= Count(); ++i) {
        if (auto *button = Button(i))
            button->setIconSize(QSize(pixels, pixels));
    }
}

int ToolBar::Add(int position, const QString &key, const QString &caption, int style, int image)
{
    // Tested before any widget is created, so a refused key leaves the bar unchanged. Empty keys
    // may repeat.
    if (!key.isEmpty() && IndexOf(key) > 0)
        return 0;
    // With three buttons, position 2 gives index 1 and position 4 gives index 3, the end; 0 or 5
    // falls back to index 3 as well.
    int index = position - 1;
    if (position < 1 || position > Count() + 1)
        index = Count();

    Entry entry;
    entry.key = key;
    entry.style = style;
    entry.image = image;
    if (style == 3) {
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        // With 16-pixel pictures the line is 24 pixels high. The height is taken once, when the
        // separator is added.
        line->setFixedSize(6, m_iconPixels + 8);
        line->setObjectName(QStringLiteral("separator"));
        entry.widget = line;
    } else {
        auto *button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setIconSize(QSize(m_iconPixels, m_iconPixels));
        // A click leaves the keyboard focus in the control that had it.
        button->setFocusPolicy(Qt::NoFocus);
        button->setText(caption);
        button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                     : Qt::ToolButtonTextBesideIcon);
        if (!key.isEmpty())
            button->setObjectName(key);
        button->setCheckable(style == 1);
        // The position is looked up at the moment of the click, because later calls of Add and
        // Remove shift it and a captured number would go stale.
        connect(button, &QToolButton::clicked, this, [this, button]() {
            for (int i = 0; i < m_buttons.size(); ++i) {
                if (m_buttons.at(i).widget == button) {
                    emit ButtonClick(m_buttons.at(i).key, i + 1);
                    return;
                }
            }
        });
        entry.widget = button;
    }
    // The entry must be stored before refreshIcon runs, since that finds the button and its
    // picture index through m_buttons.
    m_buttons.insert(index, entry);
    m_flow->insertWidget(index, entry.widget);
    // A child added to a bar already on screen stays hidden until it is shown explicitly.
    entry.widget->show();
    refreshIcon(index + 1);
    return index + 1;
}

void ToolBar::Remove(int position)
{
    if (position < 1 || position > Count())
        return;
    QWidget *widget = m_buttons.at(position - 1).widget;
    m_buttons.removeAt(position - 1);
    m_flow->removeWidget(widget);
    // Deletion waits for the event loop, because Remove may be called from a ButtonClick handler
    // while the button is still sending its signal. Hiding it makes it vanish at once.
    widget->hide();
    widget->deleteLater();
}

void ToolBar::Clear()
{
    while (Count() > 0)
        Remove(Count());
}

// An empty key matches the first entry added without one, which is why Add tests for an empty key
// before asking here.
int ToolBar::IndexOf(const QString &key) const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons.at(i).key == key)
            return i + 1;
    }
    return 0;
}

QString ToolBar::Key(int position) const
{
    return (position >= 1 && position <= Count()) ? m_buttons.at(position - 1).key : QString();
}

int ToolBar::Style(int position) const
{
    return (position >= 1 && position <= Count()) ? m_buttons.at(position - 1).style : 0;
}

int ToolBar::Image(int position) const
{
    return (position >= 1 && position <= Count()) ? m_buttons.at(position - 1).image : 0;
}

void ToolBar::SetImage(int position, int image)
{
    if (position < 1 || position > Count())
        return;
    m_buttons[position - 1].image = image;
    refreshIcon(position);
}

QString ToolBar::ToolTipText(int position) const
{
    return (position >= 1 && position <= Count()) ? m_buttons.at(position - 1).widget->toolTip()
                                                   : QString();
}

void ToolBar::SetToolTipText(int position, const QString &text)
{
    if (position >= 1 && position <= Count())
        m_buttons.at(position - 1).widget->setToolTip(text);
}

QString ToolBar::Description(int position) const
{
    return (position >= 1 && position <= Count()) ? m_buttons.at(position - 1).description
                                                   : QString();
}

void ToolBar::SetDescription(int position, const QString &text)
{
    if (position < 1 || position > Count())
        return;
    m_buttons[position - 1].description = text;
    // The description doubles as the widget's status tip, so both are set together.
    m_buttons.at(position - 1).widget->setStatusTip(text);
}

bool ToolBar::ButtonEnabled(int position) const
{
    return (position >= 1 && position <= Count()) && m_buttons.at(position - 1).widget->isEnabled();
}

void ToolBar::SetButtonEnabled(int position, bool enabled)
{
    if (position >= 1 && position <= Count())
        m_buttons.at(position - 1).widget->setEnabled(enabled);
}

bool ToolBar::ButtonVisible(int position) const
{
    // isHidden tells a button hidden on its own from one that is merely unseen because the bar is
    // not shown yet.
    return (position >= 1 && position <= Count())
           && !m_buttons.at(position - 1).widget->isHidden();
}

void ToolBar::SetButtonVisible(int position, bool visible)
{
    if (position < 1 || position > Count())
        return;
    m_buttons.at(position - 1).widget->setVisible(visible);
    m_flow->invalidate();
}

bool ToolBar::Pressed(int position) const
{
    auto *button = Button(position);
    return button && button->isChecked();
}

void ToolBar::SetPressed(int position, bool pressed)
{
    auto *button = Button(position);
    if (!button)
        return;
    // setChecked has no effect on a button that is not checkable, so an ordinary one is made
    // checkable first and stays so. Style still answers the value given to Add.
    if (!button->isCheckable())
        button->setCheckable(true);
    button->setChecked(pressed);
}

int ToolBar::ButtonWidth(int position) const
{
    if (position < 1 || position > Count())
        return 0;
    // Sizes as the style will draw the button, also before it is first shown.
    m_buttons.at(position - 1).widget->ensurePolished();
    // The button and the gap after it: a bar as wide as 60 twips (its
    // margins) plus the widths of its buttons holds them in one row.
    return Ctl::FromPixels(laidOutSize(m_buttons.at(position - 1).widget).width() + kHSpace);
}

// Answers the height of the tallest button, hidden ones included; separators do not count.
int ToolBar::ButtonHeight() const
{
    int h = 0;
    for (const Entry &entry : m_buttons) {
        if (entry.style != 3) {
            entry.widget->ensurePolished();
            h = qMax(h, laidOutSize(entry.widget).height());
        }
    }
    // Without a button to measure, a temporary one with the bar's picture size stands in, so an
    // empty bar still answers a usable height.
    if (h == 0) {
        QToolButton probe;
        probe.ensurePolished();
        probe.setAutoRaise(true);
        probe.setIconSize(QSize(m_iconPixels, m_iconPixels));
        h = probe.sizeHint().height();
    }
    return Ctl::FromPixels(h);
}

QToolButton *ToolBar::Button(int position) const
{
    if (position < 1 || position > Count())
        return nullptr;
    // The cast gives nullptr for a separator, so callers cover both a bad position and a separator
    // with one null test.
    return qobject_cast<QToolButton *>(m_buttons.at(position - 1).widget);
}

int ToolBar::HeightForWidth(int widthTwips) const
{
    // A width that converts to less than one pixel is measured as one. The bar itself is not
    // resized, unlike in Refresh.
    return Ctl::FromPixels(m_flow->heightForWidth(qMax(1, Ctl::ToPixels(widthTwips))));
}

int ToolBar::Refresh()
{
    const int h = m_flow->heightForWidth(qMax(1, width()));
    resize(width(), h);
    // Must follow the resize, as rect() has to be the new size. Placing the buttons directly also
    // works while the bar is hidden, when Qt holds the resize event back.
    m_flow->setGeometry(rect());
    return Ctl::FromPixels(h);
}

void ToolBar::ClickButton(int position)
{
    // click() takes the same path as the mouse: it toggles a check button and raises ButtonClick.
    if (auto *button = Button(position))
        button->click();
}

void ToolBar::refreshIcon(int position)
{
    auto *button = Button(position);
    if (!button)
        return;
    const int image = m_buttons.at(position - 1).image;
    QIcon icon;
    if (m_images && image > 0) {
        const QImage picture = m_images->picture(image);
        if (!picture.isNull())
            icon = QIcon(QPixmap::fromImage(picture));
    }
    // Set even when the icon is null, so that image 0 or a missing picture removes the one shown
    // before.
    button->setIcon(icon);
    if (icon.isNull() && button->text().isEmpty())
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
}
