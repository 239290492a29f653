#pragma once

#include "foundation/db/Database.h"
#include "platform/printprocessor/PrintRequests.h"
#include "printing/host/JEPReportClass.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

// One request as the engine asks it: its name and arguments in, the one
// answer it got (or none) out.
class FakeCall : public RequestCall
{
public:
    enum class Put { None, Int, Str, Float };

    FakeCall(QString name, QVariantList args) : m_name(std::move(name)), m_args(std::move(args)) {}

    QString RequestName() const override { return m_name; }
    int GetInt(int i) const override { return m_args.value(i).toInt(); }
    QString GetStr(int i) const override { return m_args.value(i).toString(); }
    double GetFloat(int i) const override { return m_args.value(i).toDouble(); }
    void PutInt(qint32 v) override { answer(Put::Int, v); }
    void PutStr(const QString &v) override { answer(Put::Str, v); }
    void PutFloat(double v) override { answer(Put::Float, v); }
    void AnswerDone() override { ++done; }

    Put kind = Put::None;
    QVariant value;
    int puts = 0;
    int done = 0;

private:
    void answer(Put k, const QVariant &v)
    {
        kind = k;
        value = v;
        ++puts;
    }

    QString m_name;
    QVariantList m_args;
};

// The report object with a print folder, a database of the report's
// recordsets, the firms and reference databases, and the requests over them.
// Every box shown is recorded; the settings the requests read are put back.
class JepRequestsHome : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    FakeCall ask(const QString &name, const QVariantList &args = {});
    // The lines of an answer file as written (code page 1251, CR LF).
    static QStringList answerFileLines(const QString &path);
    // Recordset n of the report from a SELECT over the data database.
    void bind(int n, const QString &select);
    void run(Database &db, const QString &sql);

    TempHome home;
    QString jepFolder;
    Database data;
    std::unique_ptr<JEPReportClass> reports;
    PrintJob job; // the run the requests answer for
    std::unique_ptr<PrintRequests> requests;
    std::optional<ScriptedAnswerer> boxes;

private:
    QString m_savedCurrent;
    QString m_savedWorkPlace;
    bool m_savedFullYear = false;
    bool m_savedCode = false;
    bool m_savedName = false;
};
