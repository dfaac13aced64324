#include "platform/HtmlEngine.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

QString &modulePath()
{
    static QString path;
    return path;
}

// The factory of the module, resolved on the first call; none when the
// module cannot be loaded.
HtmlEngineFactory *factory()
{
    static HtmlEngineFactory *const loaded = []() -> HtmlEngineFactory * {
        const QString path = modulePath().isEmpty()
                                 ? QCoreApplication::applicationDirPath() + QStringLiteral("/" QUILLET_HTML_ENGINE_MODULE)
                                 : modulePath();
        // The library stays loaded when the QLibrary goes.
        QLibrary library(path);
        auto *resolved = reinterpret_cast<HtmlEngineFactory *>(library.resolve(kHtmlEngineFactory));
        if (resolved == nullptr)
            qWarning("HTML pages cannot be shown: %s", qPrintable(library.errorString()));
        return resolved;
    }();
    return loaded;
}

} // namespace

std::unique_ptr<HtmlEngine> HtmlEngine::create(QWidget *parent, Events events)
{
    HtmlEngineFactory *create = factory();
    return std::unique_ptr<HtmlEngine>(create ? create(parent, std::move(events)) : nullptr);
}

void HtmlEngine::setModulePath(const QString &path)
{
    modulePath() = path;
}
