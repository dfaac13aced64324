#include "core/StartUp.h"

#include "core/ProgramLoader.h"
#include "core/ProgramPaths.h"
#include "core/TextFiles.h"
#include "mainwindow/frmMain.h"
#include "platform/AnsiCodec.h"
#include "platform/InstanceLink.h"
#include "settings/frmAbout.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QThread>
#include <QTranslator>

#include <memory>

namespace {

// At most this many components of a path are resolved to their long form.
constexpr int kMaxLongPathLevels = 20;

QString handOverFile()
{
    return programPaths().folder_tmp + QStringLiteral("send.txt");
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The text without the blanks at its ends (only blanks: a tab or line break
// belongs to the path).
QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// The readable file that the text names: quotes at its ends removed, a
// relative path taken against the program folder, the long form used when
// there is one. "" when it names none.
QString readableFileNamed(QString s)
{
    if (s.size() <= 2)
        return {};
    if (isQuote(s.front()))
        s.remove(0, 1);
    if (!s.isEmpty() && isQuote(s.back()))
        s.chop(1);
    if (!QDir::isAbsolutePath(s))
        s = programPaths().folder_program + s;
    const QString longPath = mdlProgram::GetLongPath(s);
    if (!longPath.isEmpty())
        s = longPath;
    return mdlLibrary::FileCanOpen(s) ? s : QString();
}

// Reading the system's fonts into the font database is the costliest single
// step of a start and needs nothing of the program: a worker does it, and
// looks up the fonts that stand in for missing letters of the application's
// font, while the main window is built. The font database is thread-safe; the
// first text the main thread measures waits for the worker if it has not
// finished yet.
class FontDatabaseFill
{
public:
    FontDatabaseFill()
        : m_worker(QThread::create([font = QGuiApplication::font()] {
              QFontDatabase::families();
              QFontMetrics(font).horizontalAdvance(QStringLiteral("Quillet Текст"));
          }))
    {
        m_worker->start();
    }
    ~FontDatabaseFill() { m_worker->wait(); }
    FontDatabaseFill(const FontDatabaseFill &) = delete;
    FontDatabaseFill &operator=(const FontDatabaseFill &) = delete;

private:
    const std::unique_ptr<QThread> m_worker;
};

// Loads the main window, which runs the whole start-up, and runs the program
// until the exit sequence ends the event loop.
int RunProgram(InstanceLink &link, const QString &commandLine)
{
    // Only a start that becomes the program measures text: one that hands its
    // file over ends without a window.
    const FontDatabaseFill fonts;
    frmAbout::DrawLogoAhead();
    mdlLoad::BeginLoadingAhead(frmMain::kTagPictureSize);
    // Later starts reach this instance through the link; when a hung instance
    // still holds it, this one runs without.
    link.listen();
    // Only the exit sequence ends the program, never the last closed window.
    QApplication::setQuitOnLastWindowClosed(false);
    const QPointer<frmMain> frame = new frmMain;
    frame->connectInstanceLink(&link);
    frame->MDIForm_Load(commandLine);
    const int code = QApplication::exec();
    delete frame.data();
    return code;
}

} // namespace

namespace mdlProgram {

int Main()
{
    mdlLoad::SetProgramPaths(ProgramFolder());
    const QString commandLine = CommandLine();
    InstanceLink link(programPaths().folder_program, kProgramTitle);
    if (!StartAsProgram(link, commandLine))
        return 0;
    return RunProgram(link, commandLine);
}

void UseRussianInterface()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto *qtTranslator = new QTranslator(QCoreApplication::instance());
    if (qtTranslator->load(QStringLiteral("qtbase_ru"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator);
    else
        delete qtTranslator;
}

QString ProgramFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString CommandLine()
{
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

bool StartAsProgram(const InstanceLink &link, const QString &commandLine, int timeoutMs)
{
    if (!link.otherInstanceRunning(timeoutMs))
        return true;
    if (!FindPrevInstance(link, kProgramTitle, timeoutMs))
        return true;
    if (!RestorePrevInstance(link, timeoutMs))
        return true;
    QString file;
    if (!GetCommandFile(file, commandLine))
        return false;
    return !HandOverFile(link, file, timeoutMs);
}

bool FindPrevInstance(const InstanceLink &link, const QString &title, int timeoutMs)
{
    int matches = 0;
    bool runningInstanceTaken = false;
    for (const InstanceLink::Window &window : link.windows(timeoutMs)) {
        if (!window.title.contains(title, Qt::CaseInsensitive))
            continue;
        ++matches;
        if (!window.own)
            runningInstanceTaken = true;
        if (matches > 1)
            break;
    }
    return matches > 1 && runningInstanceTaken;
}

bool RestorePrevInstance(const InstanceLink &link, int timeoutMs)
{
    return link.restoreRunningInstance(timeoutMs);
}

bool HandOverFile(const InstanceLink &link, const QString &path, int timeoutMs)
{
    // The hand-over file is 8-bit text: a path with a character the ANSI code
    // page lacks would reach the running instance as another path.
    bool lossless = false;
    AnsiCodec::encode(path, &lossless);
    if (!lossless || !mdlLibrary::FileSaveText(handOverFile(), path))
        return false;
    const bool handled = link.sendMessage515(timeoutMs);
    mdlLibrary::FileSaveText(handOverFile(), QString());
    return handled;
}

bool GetCommandFile(QString &path, const QString &commandLine)
{
    // Blanks at the ends of the line belong to the name when a file has them;
    // otherwise they are taken off.
    path = readableFileNamed(commandLine);
    if (path.isEmpty())
        path = readableFileNamed(trimBlanks(commandLine));
    return !path.isEmpty();
}

QString GetLongPath(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return {};
    QString result;
    QString p = path;
    for (int level = 1;; ++level) {
        if (p.isEmpty()) {
            result = QLatin1Char('/') + result;
            break;
        }
        const QFileInfo info(p);
        if (!info.exists())
            return {};
        result = info.fileName() + QLatin1Char('/') + result;
        p = GetParentPath(p);
        if (level > kMaxLongPathLevels)
            return {};
    }
    result.chop(1);
    return result;
}

QString GetParentPath(const QString &path)
{
    const qsizetype separator = path.lastIndexOf(QLatin1Char('/'));
    return separator < 0 ? QString() : path.left(separator);
}

} // namespace mdlProgram
