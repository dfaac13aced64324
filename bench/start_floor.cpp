// The floor of bench_start: a bare main window with an MDI area that holds one
// QsciScintilla, started as the program is, which runs until it is ended. Like
// the program it asks for shared OpenGL contexts before the application is
// made (the HTML engine needs them) and shows its window maximised, as the
// program's default settings do.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QMainWindow window;
    auto *area = new QMdiArea;
    window.setCentralWidget(area);
    auto *editor = new QsciScintilla;
    editor->setUtf8(true);
    area->addSubWindow(editor)->showMaximized();
    window.showMaximized();
    return QApplication::exec();
}
