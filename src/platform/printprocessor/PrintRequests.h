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

namespace PrintRequestNames {

// The 48 request names a report may call, exactly as the host compares them.
const QStringList &all();
bool isRequest(const QString &name);

} // namespace PrintRequestNames
