#include "mainwindow/TabStrip.h"

#include "mainwindow/ControlGeometry.h"
#include "platform/ImageList.h"

#include <QIcon>
#include <QPixmap>
#include <QResizeEvent>
#include <QTabBar>

namespace {

// A row of tabs that, when asked to, shares its whole width among its tabs
// instead of scrolling them (a narrow strip). The selected tab takes the room
// its caption needs first, as far as the others keep their pictures; captions
// that do not fit are shortened.
class StripTabBar : public QTabBar
{
public:
    explicit StripTabBar(QWidget *parent)
        : QTabBar(parent)
    {
        // The widths depend on which tab is selected.
        connect(this, &QTabBar::currentChanged, this, [this] {
            if (fitWidth)
                setIconSize(iconSize());
        });
    }
    bool fitWidth = false;

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        const int n = count();
        if (!fitWidth || n == 0 || width() <= 0)
            return size;
        const int least = iconSize().width() + 8;
        const int current = currentIndex();
        if (current < 0 || n == 1) {
            size.setWidth(qMax(least, width() / n));
            return size;
        }
        const int natural = QTabBar::tabSizeHint(current).width();
        const int selected = qMax(width() / n, qMin(natural, width() - (n - 1) * least));
        size.setWidth(index == current ? selected : qMax(least, (width() - selected) / (n - 1)));
        return size;
    }
    QSize minimumTabSizeHint(int index) const override
    {
        if (fitWidth)
            return QSize(iconSize().width() + 8, QTabBar::minimumTabSizeHint(index).height());
        return QTabBar::minimumTabSizeHint(index);
    }
};

} // namespace

TabStrip::TabStrip(QWidget *parent)
    : QWidget(parent), m_bar(new StripTabBar(this))
{
    m_bar->setExpanding(false);
    m_bar->setUsesScrollButtons(true);
    m_bar->setElideMode(Qt::ElideRight);
    m_bar->setDrawBase(true);
    m_bar->setDocumentMode(true);
    connect(m_bar, &QTabBar::currentChanged, this, [this](int) {
        if (!m_silent)
            emit Click();
    });
    connect(m_bar, &QTabBar::tabBarClicked, this, [this](int index) {
        // A click on the tab already selected raises Click as well.
        if (index >= 0 && index == m_bar->currentIndex() && !m_silent)
            emit Click();
    });
    layoutBar();
}

int TabStrip::Count() const
{
    return m_bar->count();
}

int TabStrip::Add(int position, const QString &key, const QString &caption, int image)
{
    if (!key.isEmpty() && IndexOf(key) > 0)
        return 0;
    int index = position - 1;
    if (position < 1 || position > Count() + 1)
        index = Count();
    m_silent = true;
    m_bar->insertTab(index, iconOf(image), caption);
    m_silent = false;
    m_keys.insert(index, key);
    m_captions.insert(index, caption);
    m_tips.insert(index, QString());
    m_pictures.insert(index, image);
    refreshTip(index + 1);
    layoutBarWhenShown();
    return index + 1;
}

void TabStrip::Remove(int position)
{
    if (position < 1 || position > Count())
        return;
    m_silent = true;
    m_bar->removeTab(position - 1);
    m_silent = false;
    m_keys.removeAt(position - 1);
    m_captions.removeAt(position - 1);
    m_tips.removeAt(position - 1);
    m_pictures.removeAt(position - 1);
}

void TabStrip::Clear()
{
    m_silent = true;
    while (m_bar->count() > 0)
        m_bar->removeTab(m_bar->count() - 1);
    m_silent = false;
    m_keys.clear();
    m_captions.clear();
    m_tips.clear();
    m_pictures.clear();
}

int TabStrip::IndexOf(const QString &key) const
{
    const int i = static_cast<int>(m_keys.indexOf(key));
    return i < 0 ? 0 : i + 1;
}

QString TabStrip::Key(int position) const
{
    return m_keys.value(position - 1);
}

void TabStrip::SetKey(int position, const QString &key)
{
    if (position >= 1 && position <= Count())
        m_keys[position - 1] = key;
}

QString TabStrip::Caption(int position) const
{
    return m_captions.value(position - 1);
}

void TabStrip::SetCaption(int position, const QString &caption)
{
    if (position < 1 || position > Count())
        return;
    m_captions[position - 1] = caption;
    refreshText(position);
}

QString TabStrip::ToolTipText(int position) const
{
    return m_tips.value(position - 1);
}

void TabStrip::SetToolTipText(int position, const QString &text)
{
    if (position < 1 || position > Count())
        return;
    m_tips[position - 1] = text;
    refreshTip(position);
}

void TabStrip::SetFitWidth(bool fitWidth)
{
    m_fitWidth = fitWidth;
    static_cast<StripTabBar *>(m_bar)->fitWidth = fitWidth;
    m_bar->setUsesScrollButtons(!fitWidth);
    for (int i = 1; i <= Count(); ++i)
        refreshText(i);
    layoutBarWhenShown();
}

void TabStrip::refreshText(int position)
{
    if (position < 1 || position > Count())
        return;
    m_bar->setTabText(position - 1, m_captions.value(position - 1));
    refreshTip(position);
}

void TabStrip::refreshTip(int position)
{
    const QString tip = m_tips.value(position - 1);
    m_bar->setTabToolTip(position - 1,
                         !tip.isEmpty() ? tip : (m_fitWidth ? m_captions.value(position - 1) : QString()));
}

int TabStrip::Image(int position) const
{
    return m_pictures.value(position - 1);
}

void TabStrip::SetImage(int position, int image)
{
    if (position < 1 || position > Count())
        return;
    m_pictures[position - 1] = image;
    refreshIcon(position);
}

int TabStrip::SelectedIndex() const
{
    return m_bar->currentIndex() + 1;
}

QString TabStrip::SelectedKey() const
{
    return Key(SelectedIndex());
}

void TabStrip::Select(int position)
{
    if (position < 1 || position > Count())
        return;
    if (m_bar->currentIndex() == position - 1) {
        emit Click();
        return;
    }
    m_bar->setCurrentIndex(position - 1);
}

void TabStrip::SetImageList(const ImageList *list)
{
    m_images = list;
    for (int i = 1; i <= Count(); ++i)
        refreshIcon(i);
}

void TabStrip::SetPlacement(int placement)
{
    m_placement = placement == 1 ? 1 : 0;
    m_bar->setShape(m_placement == 1 ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    layoutBar();
}

int TabStrip::TabRowHeight() const
{
    if (m_layoutPending)
        layoutBar();
    return Ctl::FromPixels(m_bar->height());
}

double TabStrip::ClientLeft() const
{
    return Ctl::Left(this);
}

double TabStrip::ClientTop() const
{
    return Ctl::Top(this) + (m_placement == 0 ? TabRowHeight() : 0);
}

double TabStrip::ClientWidth() const
{
    return Ctl::Width(this);
}

double TabStrip::ClientHeight() const
{
    return qMax(0, Ctl::Height(this) - TabRowHeight());
}

void TabStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutBar();
}

void TabStrip::showEvent(QShowEvent *event)
{
    if (m_layoutPending)
        layoutBar();
    QWidget::showEvent(event);
}

void TabStrip::layoutBar() const
{
    m_layoutPending = false;
    const int h = qMin(height(), m_bar->sizeHint().height());
    const int y = m_placement == 0 ? 0 : height() - h;
    m_bar->setGeometry(0, y, width(), h);
}

// The row's height depends on every tab, so measuring it means measuring each
// tab: a hidden strip filled tab by tab lays its row out once, when it is
// shown or its row is asked for.
void TabStrip::layoutBarWhenShown()
{
    if (isVisible())
        layoutBar();
    else
        m_layoutPending = true;
}

QIcon TabStrip::iconOf(int image) const
{
    if (m_images && image > 0) {
        const QImage picture = m_images->picture(image);
        if (!picture.isNull())
            return QIcon(QPixmap::fromImage(picture));
    }
    return QIcon();
}

void TabStrip::refreshIcon(int position)
{
    if (position < 1 || position > Count())
        return;
    m_bar->setTabIcon(position - 1, iconOf(m_pictures.value(position - 1)));
}
