// The floor of bench_start: a bare main window with an MDI area that holds one
// QsciScintilla, started as the program is and reporting "ready" on its
// standard output the way the program does with QUILLET_EXIT_WHEN_READY set
// (once the window is shown and the event loop has run), then leaving.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *area = new QMdiArea;
    window.setCentralWidget(area);
    auto *editor = new QsciScintilla;
    editor->setUtf8(true);
    area->addSubWindow(editor)->showMaximized();
    window.resize(1000, 750);
    window.show();
    QTimer::singleShot(0, &app, [] {
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
