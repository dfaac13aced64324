#include "controls/TabStrip.h"

#include "controls/ControlGeometry.h"
#include "platform/ImageList.h"

#include <QHelpEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QToolTip>

namespace {

// A row of tabs that, when asked to, lays its tabs out in as many rows as
// they need instead of scrolling them: each row takes, in order, as many tabs
// as fit at their own width (at least one), and the tabs of a row share its
// whole width. Where fewer rows are allowed than that needs, the tabs are
// shared out over the rows allowed, in order. A caption wider than its tab is
// shortened; a tab too narrow for any of its caption shows its picture alone.
// The toolkit's own row does not know these places, so painting, clicks,
// hovering and tips go by them here.
class StripTabBar : public QTabBar
{
public:
    explicit StripTabBar(QWidget *parent)
        : QTabBar(parent)
    {
    }

    bool multiRow = false;
    // The most rows the tabs may take; 0 for as many as they need.
    int rowLimit = 0;

    QRect placeOf(int index) const
    {
        return multiRow ? rowPlaces(width(), rowLimit).value(index) : tabRect(index);
    }

    // Height of one row of tabs, 0 without tabs.
    int rowHeight() const
    {
        return count() > 0 ? QTabBar::tabSizeHint(0).height() : 0;
    }

    // Height of the tabs at `width` in at most `limit` rows (0: no limit).
    int rowsHeight(int width, int limit) const
    {
        if (!multiRow)
            return sizeHint().height();
        int bottom = 0;
        for (const QRect &place : rowPlaces(width, limit))
            bottom = qMax(bottom, place.bottom() + 1);
        return bottom;
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!multiRow) {
            QTabBar::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        paintBase(painter);
        for (int i = 0; i < count(); ++i)
            paintTab(painter, i);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (!multiRow) {
            QTabBar::mousePressEvent(event);
            return;
        }
        const int index = indexAt(event->position().toPoint());
        emit tabBarClicked(index);
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        if (index >= 0 && isTabEnabled(index))
            setCurrentIndex(index);
        event->accept();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!multiRow)
            QTabBar::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!multiRow)
            QTabBar::mouseReleaseEvent(event);
    }

    bool event(QEvent *event) override
    {
        if (!multiRow)
            return QTabBar::event(event);
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            setHovered(indexAt(static_cast<QHoverEvent *>(event)->position().toPoint()));
            return true;
        case QEvent::HoverLeave:
            setHovered(-1);
            return true;
        case QEvent::ToolTip: {
            const auto *help = static_cast<QHelpEvent *>(event);
            const int index = indexAt(help->pos());
            if (index >= 0 && !tabToolTip(index).isEmpty())
                QToolTip::showText(help->globalPos(), tabToolTip(index), this, placeOf(index));
            else
                QToolTip::hideText();
            return true;
        }
        default:
            return QTabBar::event(event);
        }
    }

private:
    // How many tabs stand in each row at `width`: as many as fit in order, or,
    // where that takes more than `limit` rows, the tabs shared out over
    // `limit` rows, the first rows taking one more where they do not share
    // evenly.
    QVector<int> rowLengths(int width, int limit) const
    {
        QVector<int> lengths;
        for (int first = 0; first < count();) {
            int last = first;
            int used = QTabBar::tabSizeHint(first).width();
            while (last + 1 < count() && used + QTabBar::tabSizeHint(last + 1).width() <= width)
                used += QTabBar::tabSizeHint(++last).width();
            lengths.append(last - first + 1);
            first = last + 1;
        }
        if (limit > 0 && lengths.size() > limit) {
            lengths.clear();
            for (int row = 0; row < limit; ++row)
                lengths.append(count() / limit + (row < count() % limit ? 1 : 0));
        }
        return lengths;
    }

    // The tabs' places in rows at `width`, in at most `limit` rows.
    QVector<QRect> rowPlaces(int width, int limit) const
    {
        QVector<QRect> places(count());
        int top = 0;
        int first = 0;
        for (const int tabs : rowLengths(width, limit)) {
            const int height = QTabBar::tabSizeHint(first).height();
            int left = 0;
            for (int i = first; i < first + tabs; ++i) {
                // The row's width shared out: the last tab takes what is left.
                const int w = i == first + tabs - 1 ? width - left : width / tabs;
                places[i] = QRect(left, top, qMax(1, w), height);
                left += w;
            }
            top += height;
            first += tabs;
        }
        return places;
    }

    int indexAt(QPoint point) const
    {
        const QVector<QRect> places = rowPlaces(width(), rowLimit);
        for (int i = 0; i < places.size(); ++i) {
            if (places.at(i).contains(point))
                return i;
        }
        return -1;
    }

    void setHovered(int index)
    {
        if (index != m_hovered) {
            m_hovered = index;
            update();
        }
    }

    // The line under the last row, broken by the selected tab when it stands
    // in that row.
    void paintBase(QStylePainter &painter) const
    {
        QStyleOptionTabBarBase base;
        base.initFrom(this);
        base.shape = shape();
        base.documentMode = documentMode();
        const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
        base.rect = QRect(0, height() - overlap, width(), overlap);
        const QRect selected = placeOf(currentIndex());
        if (selected.bottom() == height() - 1)
            base.selectedTabRect = selected;
        base.tabBarRect = rect();
        painter.drawPrimitive(QStyle::PE_FrameTabBarBase, base);
    }

    void paintTab(QStylePainter &painter, int index) const
    {
        QStyleOptionTab tab;
        initStyleOption(&tab, index);
        tab.rect = placeOf(index);
        tab.state.setFlag(QStyle::State_MouseOver, index == m_hovered);
        tab.position = QStyleOptionTab::OnlyOneTab;
        tab.text = tabText(index);
        const QRect text = style()->subElementRect(QStyle::SE_TabBarTabText, &tab, this);
        tab.text = fontMetrics().elidedText(tab.text, Qt::ElideRight, text.width(), Qt::TextShowMnemonic);
        // Each tab within its own place: styles draw a selected tab as if it
        // stood in the only row, reaching into the row below.
        painter.save();
        painter.setClipRect(tab.rect);
        if (tab.text.isEmpty() || tab.text == QStringLiteral("\u2026")) {
            painter.drawControl(QStyle::CE_TabBarTabShape, tab);
            paintPictureAlone(painter, tab);
        } else {
            painter.drawControl(QStyle::CE_TabBarTab, tab);
        }
        painter.restore();
    }

    // The tab's picture in the middle of its place, for a tab too narrow for
    // any of its caption.
    void paintPictureAlone(QStylePainter &painter, const QStyleOptionTab &tab) const
    {
        QRect picture(QPoint(), tab.iconSize);
        picture.moveCenter(tab.rect.center());
        tab.icon.paint(&painter, picture, Qt::AlignCenter,
                       tab.state & QStyle::State_Enabled ? QIcon::Normal : QIcon::Disabled,
                       tab.state & QStyle::State_Selected ? QIcon::On : QIcon::Off);
    }

    int m_hovered = -1;
};

StripTabBar *rowsOf(QTabBar *bar)
{
    return static_cast<StripTabBar *>(bar);
}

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

void TabStrip::SetMultiRow(bool multiRow)
{
    m_multiRow = multiRow;
    rowsOf(m_bar)->multiRow = multiRow;
    m_bar->setUsesScrollButtons(!multiRow);
    for (int i = 1; i <= Count(); ++i)
        refreshTip(i);
    layoutBarWhenShown();
}

QRect TabStrip::TabRect(int position) const
{
    if (position < 1 || position > Count())
        return QRect();
    return rowsOf(m_bar)->placeOf(position - 1).translated(m_bar->pos());
}

void TabStrip::SetLeastClientHeight(int twips)
{
    m_leastClientHeight = twips;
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
                         !tip.isEmpty() ? tip : (m_multiRow ? m_captions.value(position - 1) : QString()));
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
    return Ctl::FromPixels(rowPixels());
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
    return Ctl::Height(this) - TabRowHeight();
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

// The row keeps its own height whatever the strip's: a strip shorter than
// its row shows only part of it.
int TabStrip::rowPixels() const
{
    return rowsOf(m_bar)->rowsHeight(width(), rowLimit());
}

// In rows, the tabs take no more rows than leave the client area its least
// height, and at least one.
int TabStrip::rowLimit() const
{
    const int row = rowsOf(m_bar)->rowHeight();
    if (!m_multiRow || row <= 0)
        return 0;
    return qMax(1, (height() - Ctl::ToPixels(m_leastClientHeight)) / row);
}

void TabStrip::layoutBar() const
{
    m_layoutPending = false;
    rowsOf(m_bar)->rowLimit = rowLimit();
    const int h = rowPixels();
    const int y = m_placement == 0 ? 0 : height() - h;
    m_bar->setGeometry(0, y, width(), h);
    m_bar->update();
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
