#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The engine asks its host for every value by a named request. The host
// reads the request's name and arguments from the call, answers with one Put
// (or none) and signals that the answer is in place.
class RequestCall
{
public:
    virtual ~RequestCall() = default;
    virtual QString RequestName() const = 0;
    virtual int GetInt(int i) const = 0;
    virtual QString GetStr(int i) const = 0;
    virtual double GetFloat(int i) const = 0;
    virtual void PutInt(qint32 v) = 0;
    virtual void PutStr(const QString &v) = 0;
    virtual void PutFloat(double v) = 0;
    virtual void AnswerDone() = 0;
};

// The host side of the protocol: the printing subsystem implements it (tests
// give a fake). Request is the engine's request event; it runs once per value.
class PrintRequests
{
public:
    virtual ~PrintRequests() = default;
    virtual void Request(RequestCall &call) = 0;
};

// The 48 requests a report may call, in the order the host tests them.
#define ZILMOR_PRINT_REQUESTS(X) \
    X(GetJoinedAddr) \
    X(RefCurrency) \
    X(GetFieldVal) \
    X(GetFieldValFmt) \
    X(GetRefVal) \
    X(UCase) \
    X(GetFieldValWithZero) \
    X(GetMemoVal) \
    X(DtsCargoesOnPage) \
    X(GetRegString) \
    X(IsFieldVisible) \
    X(FindFirst) \
    X(FindNext) \
    X(MoveFirst) \
    X(MoveLast) \
    X(MoveNext) \
    X(MovePrevious) \
    X(IsEOF) \
    X(IsBOF) \
    X(GetRecordCount) \
    X(GetPages) \
    X(SetStatus) \
    X(GetINI) \
    X(GetLYDName) \
    X(GetTmpLYD) \
    X(KillTmpLYD) \
    X(FileExists) \
    X(GetPage) \
    X(GetBreak) \
    X(GetDocTitle) \
    X(GetReportId) \
    X(GetToWin) \
    X(GetDirectToPrn) \
    X(GetStepNumber) \
    X(CheckTime) \
    X(GetFieldProperty) \
    X(FieldExists) \
    X(GetNSIInfo) \
    X(GetSysDir) \
    X(GetPathToRpt) \
    X(CalcGTD) \
    X(GetND) \
    X(NumberToString) \
    X(RemakeText) \
    X(Like) \
    X(Round) \
    X(GetHostId) \
    X(GetDES32Path)

// The host's side by name: every request goes to the member of its name
// (compared exactly, letters in the same case), any other name to
// UnknownRequest; the answer is signalled done after each, whatever the member did.
class PrintRequestDispatch : public PrintRequests
{
public:
    void Request(RequestCall &call) final;

#define ZILMOR_PRINT_REQUEST_MEMBER(name) virtual void name(RequestCall &call) = 0;
    ZILMOR_PRINT_REQUESTS(ZILMOR_PRINT_REQUEST_MEMBER)
#undef ZILMOR_PRINT_REQUEST_MEMBER
    virtual void UnknownRequest(RequestCall &call) = 0;
};

namespace PrintRequestNames {

// The 48 request names a report may call, exactly as the host compares them.
const QStringList &all();
bool isRequest(const QString &name);

} // namespace PrintRequestNames
