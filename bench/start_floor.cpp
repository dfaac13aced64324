// The floor of bench_start: a bare main window with an MDI area that holds one
// QsciScintilla, started as the program is, which runs until it is ended.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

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
    return QApplication::exec();
}
