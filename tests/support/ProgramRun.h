#pragma once

#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/mdlMain.h"
#include "shell/links/clsZAVTools.h"
#include "shell/settings/UtilitiesSettings.h"

#include <functional>
#include <memory>

// The whole program started and ended inside a test (for test programs that
// link the shell): the tools library is the one the test makes, and the
// question for the customs post keeps the text it offers.
namespace ProgramRun {

inline void prepare(std::function<std::unique_ptr<ZavToolsLibrary>()> makeTools)
{
    ZAVTools().Terminate();
    clsZAVTools::setLoader([makeTools] {
        clsZAVTools::LoadResult result;
        result.status = clsZAVTools::LoadStatus::Loaded;
        result.library = makeTools();
        return result;
    });
    Utilities::SetTextQuestion([](const QString &, const QString &initial) { return initial; });
}

// Closes the main window when it is open, then the databases and the tools library.
inline void finish()
{
    if (mdlMain::MainWindow())
        mdlMain::CloseProgram();
    Utilities::CloseDatabases();
    ZAVTools().Terminate();
    clsZAVTools::setLoader({});
    Utilities::SetTextQuestion({});
}

} // namespace ProgramRun
