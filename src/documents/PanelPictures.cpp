#include "documents/PanelPictures.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <future>

namespace {

// An arrow in a 16 x 16 picture pointing `direction` degrees clockwise from
// up, with a bar across its tip when `bar` is set.
void drawArrow(QPainter &p, int direction, bool bar)
{
    p.save();
    p.translate(8, 8);
    p.rotate(direction);
    QPainterPath head;
    head.moveTo(0, -6);
    head.lineTo(5, 0);
    head.lineTo(-5, 0);
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
    p.drawLine(QLineF(0, 0, 0, 6));
    if (bar)
        p.drawLine(QLineF(-6, -7, 6, -7));
    p.restore();
}

void drawBookmark(QPainter &p, const QString &mark)
{
    QPainterPath flag;
    flag.moveTo(3, 1);
    flag.lineTo(11, 1);
    flag.lineTo(11, 15);
    flag.lineTo(7, 11);
    flag.lineTo(3, 15);
    flag.closeSubpath();
    p.fillPath(flag, QColor(0x1f, 0x5f, 0xbf));
    if (!mark.isEmpty()) {
        p.setPen(QPen(Qt::black, 2));
        p.drawText(QRectF(6, 2, 10, 12), Qt::AlignCenter, mark);
    }
}

// The picture of a panel button.
QImage drawPicture(const QString &key)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    if (key == QLatin1String("viewmode")) {
        p.drawEllipse(QRectF(1.5, 4.5, 13, 7));
        p.setBrush(QColor(0x30, 0x30, 0x30));
        p.drawEllipse(QRectF(6, 6, 4, 4));
    } else if (key == QLatin1String("browser")) {
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawEllipse(QRectF(5, 1.5, 6, 13));
        p.drawLine(QLineF(1.5, 8, 14.5, 8));
    } else if (key == QLatin1String("number")) {
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("12"));
    } else if (key == QLatin1String("space")) {
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString(QChar(0x00B6)));
    } else if (key == QLatin1String("visible")) {
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.fillRect(QRectF(2, 2, 4, 12), QColor(0x30, 0x30, 0x30));
    } else if (key == QLatin1String("left")) {
        drawArrow(p, 270, false);
    } else if (key == QLatin1String("right")) {
        drawArrow(p, 90, false);
    } else if (key == QLatin1String("first")) {
        drawArrow(p, 0, true);
    } else if (key == QLatin1String("up")) {
        drawArrow(p, 0, false);
    } else if (key == QLatin1String("down")) {
        drawArrow(p, 180, false);
    } else if (key == QLatin1String("last")) {
        drawArrow(p, 180, true);
    } else if (key == QLatin1String("create")) {
        drawBookmark(p, QStringLiteral("+"));
    } else if (key == QLatin1String("delete")) {
        drawBookmark(p, QStringLiteral("-"));
    } else if (key == QLatin1String("previous")) {
        drawBookmark(p, QString());
        p.setPen(QPen(Qt::white, 1.5));
        drawArrow(p, 0, false);
    } else if (key == QLatin1String("next")) {
        drawBookmark(p, QString());
        p.setPen(QPen(Qt::white, 1.5));
        drawArrow(p, 180, false);
    }
    p.end();
    return image;
}

const char *const kKeys[] = {"viewmode", "browser", "number", "space",    "visible",
                             "left",     "right",   "first",  "up",       "down",
                             "last",     "create",  "delete", "previous", "next"};

// Images only, so that a worker thread may draw them.
QHash<QString, QImage> drawPictures()
{
    QHash<QString, QImage> images;
    for (const char *key : kKeys)
        images.insert(QLatin1String(key), drawPicture(QLatin1String(key)));
    return images;
}

struct Pictures
{
    std::future<QHash<QString, QImage>> drawing;
    QHash<QString, QIcon> icons;
    bool cleanupRegistered = false;
};

Pictures &pictures()
{
    static Pictures instance;
    return instance;
}

// The drawing ends and the pictures go before the application does.
void registerCleanup()
{
    Pictures &p = pictures();
    if (p.cleanupRegistered)
        return;
    p.cleanupRegistered = true;
    qAddPostRoutine([] {
        Pictures &p = pictures();
        if (p.drawing.valid())
            p.drawing.wait();
        p = Pictures{};
    });
}

} // namespace

namespace mdlFile {

void PreparePanelPictures()
{
    Pictures &p = pictures();
    if (p.drawing.valid() || !p.icons.isEmpty())
        return;
    registerCleanup();
    p.drawing = std::async(std::launch::async, drawPictures);
}

QIcon PanelPicture(const QString &key)
{
    Pictures &p = pictures();
    if (p.icons.isEmpty()) {
        registerCleanup();
        const QHash<QString, QImage> images = p.drawing.valid() ? p.drawing.get() : drawPictures();
        for (auto it = images.cbegin(); it != images.cend(); ++it)
            p.icons.insert(it.key(), QIcon(QPixmap::fromImage(it.value())));
    }
    return p.icons.value(key);
}

} // namespace mdlFile
