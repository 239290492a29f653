/*
 * Links the program to the finance library by registering this object as the client of m_program.
 * Outgoing calls go to m_program with the routine name; DLLCall and DLLUnloadModuleCall look the
 * routine up in the library and run it.
 */
#include "shell/links/clsZAVFinance.h"

#include "platform/finance/ProgramLibraries.h"
#include "shell/settings/DirectorySettings.h"

namespace {

const QString kRoutine = QStringLiteral("FinanceCall");

} // namespace

clsZAVFinance::clsZAVFinance()
{
    m_program.setClientProgramClass(this);
}

// The library is freed while this object is still the client, so its overrides can be reached
// during the unloading.
clsZAVFinance::~clsZAVFinance()
{
    m_program.FreeZAVProg(true);
    m_program.setClientProgramClass(nullptr);
}

// An empty setting stays empty and does not become the root folder "/"; "C:/Fin" becomes
// "C:/Fin/".
QString clsZAVFinance::ProgPath() const
{
    QString folder = gFinanceDir;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

void clsZAVFinance::CorrectParamOnPop(clsZAVProgramParam &Param)
{
    if (Param.Name == QLatin1String("CONTRACTNO"))
        Param.Name = QStringLiteral("CONTRACT_NO");
    else if (Param.Name == QLatin1String("CONTRACTDATE"))
        Param.Name = QStringLiteral("CONTRACT_DATE");
}

// False means another function name, a routine that was not found, or a routine that returned 0.
bool clsZAVFinance::DLLCall(const QString &sFunctionName, qint32 aFunctionNo, QByteArray *aParamsMemPointer)
{
    if (sFunctionName.toUpper() != kRoutine.toUpper())
        return false;
    const ProgramLibraries::Routine routine = ProgramLibraries::find(ProgDll(), kRoutine);
    return routine && routine(ProgPath(), aFunctionNo, aParamsMemPointer) != 0;
}

void clsZAVFinance::DLLUnloadModuleCall()
{
    if (const ProgramLibraries::Routine routine = ProgramLibraries::find(ProgDll(), kRoutine))
        routine(ProgPath(), 100, nullptr);
}

bool clsZAVFinance::FinanceCall(qint32 aFunctionNo, ZAVProgramParams &ParamBuf, bool NoMsg)
{
    return m_program.ZAVProgCall(kRoutine, aFunctionNo, ParamBuf, NoMsg);
}

bool clsZAVFinance::FinanceCallWithoutParams(qint32 aFunctionNo, bool NoMsg)
{
    return m_program.ZAVProgCallWithoutParams(kRoutine, aFunctionNo, NoMsg);
}

clsZAVFinance &ZAVFinance()
{
    static clsZAVFinance instance;
    return instance;
}
