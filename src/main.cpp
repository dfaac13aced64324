#include "core/ProgramPaths.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    mdlLoad::SetProgramPaths(QCoreApplication::applicationDirPath());
    return 0;
}
