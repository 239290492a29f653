/*
 * Sends each known request name, then some unknown ones, through PrintRequestDispatch. Call counts
 * completion signals and Recorder notes which member was reached, so a swapped or missing route
 * shows up as a difference between two lists.
 */
#include "platform/printprocessor/PrintRequests.h"

#include <gtest/gtest.h>

namespace {

class Call : public RequestCall
{
public:
    explicit Call(QString name) : m_name(std::move(name)) {}
    QString RequestName() const override { return m_name; }
    int GetInt(int) const override { return 0; }
    QString GetStr(int) const override { return {}; }
    double GetFloat(int) const override { return 0; }
    void PutInt(qint32) override {}
    void PutStr(const QString &) override {}
    void PutFloat(double) override {}
    // A counter rather than a flag, so a second signal would be noticed too.
    void AnswerDone() override { ++done; }
    int done = 0;

private:
    QString m_name;
};

// Records which member each request reached.
class Recorder : public PrintRequestDispatch
{
public:
// The request list itself generates the overrides, each noting its own name, so a name added there
// is recorded without a change here.
#define ZILMOR_RECORD(name) void name(RequestCall &) override { reached.append(QStringLiteral(#name)); }
    ZILMOR_PRINT_REQUESTS(ZILMOR_RECORD)
#undef ZILMOR_RECORD
    void UnknownRequest(RequestCall &call) override { reached.append(u'?' + call.RequestName()); }
    QStringList reached;
};

TEST(PrintRequestDispatch, EachNameReachesItsOwnMemberAndTheAnswerIsAlwaysSignalled)
{
    Recorder host;
    for (const QString &name : PrintRequestNames::all()) {
        Call call(name);
        host.Request(call);
        // The recording members never signal, so the one signal comes from the dispatcher.
        EXPECT_EQ(call.done, 1) << name.toStdString();
    }
    EXPECT_EQ(host.reached, PrintRequestNames::all());
    EXPECT_EQ(PrintRequestNames::all().size(), 48);

    host.reached.clear();
    // Names must match exactly: wrong case and a trailing space both end in UnknownRequest.
    for (const char *other : {"getfieldval", "GetFieldVal ", "Print"}) {
        Call call(QString::fromLatin1(other));
        host.Request(call);
        EXPECT_EQ(call.done, 1);
    }
    EXPECT_EQ(host.reached, (QStringList {QStringLiteral("?getfieldval"), QStringLiteral("?GetFieldVal "), QStringLiteral("?Print")}));
}

} // namespace
