#include "core/StartUp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    mdlProgram::UseRussianInterface();
    return mdlProgram::Main();
}
