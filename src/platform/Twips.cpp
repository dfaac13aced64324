#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace Twips {

namespace {
QScreen *primaryScreen()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
}
} // namespace

int screenWidth()
{
    QScreen *screen = primaryScreen();
    return screen ? fromPixels(screen->size().width()) : 0;
}

int screenHeight()
{
    QScreen *screen = primaryScreen();
    return screen ? fromPixels(screen->size().height()) : 0;
}

} // namespace Twips
