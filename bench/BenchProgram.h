#pragma once

// Shared by the benchmarks that drive the program's own code: how they start.

#include "core/ProgramPaths.h"

#include <QCoreApplication>
#include <QStringList>

namespace benchprogram {

// A benchmark draws offscreen unless a platform is chosen for it; call it
// before the application is made.
inline void UseOffscreenUnlessChosen()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The program folder is the first argument, else the benchmark's own folder.
inline void UseProgramFolderOfTheArguments()
{
    const QStringList args = QCoreApplication::arguments();
    mdlLoad::SetProgramPaths(args.size() > 1 ? args[1] : QCoreApplication::applicationDirPath());
}

} // namespace benchprogram
