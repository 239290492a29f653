#pragma once

#include "shell/links/clsZAVProgram.h"

// The finance program "Zav-Финансы" as a sibling program: its library
// "finance.dll" with the routine FinanceCall, its folder from the settings.
class clsZAVFinance : public clsZAVProgramIntf
{
public:
    clsZAVFinance();
    ~clsZAVFinance() override;

    QString ProgTitle() const override { return QStringLiteral("Zav-Финансы"); }
    QString ProgId() const override { return QStringLiteral("FINANCE"); }
    QString ProgPath() const override;
    QString ProgDll() const override { return QStringLiteral("finance.dll"); }
    void CorrectParamOnPop(clsZAVProgramParam &Param) override;
    bool DLLCall(const QString &sFunctionName, qint32 aFunctionNo, QByteArray *aParamsMemPointer) override;
    void DLLUnloadModuleCall() override;

    QString FindFinancePath(const QString &ActualPath) { return m_program.FindZAVProgPath(ActualPath); }
    bool FinanceCall(qint32 aFunctionNo, ZAVProgramParams &ParamBuf, bool NoMsg);
    bool FinanceCallWithoutParams(qint32 aFunctionNo, bool NoMsg);
    void FreeFinance() { m_program.FreeZAVProg(false); }

private:
    clsZAVProgram m_program;
};

// The one instance of the program.
clsZAVFinance &ZAVFinance();
