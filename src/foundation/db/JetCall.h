#pragma once

#include <QString>
#include <QVariant>

#include <sqlite3.h>

// One call of a Jet function from SQLite: its arguments as values, its result,
// and the failure that ends it. A function body throws JetConvert::Failure;
// the dispatcher turns it into the SQL error "<name>: <message>".
class JetCall
{
public:
    JetCall(sqlite3_context *context, int argc, sqlite3_value **argv);

    int count() const { return m_argc; }
    bool has(int i) const { return i < m_argc; }
    bool isNull(int i) const;
    bool anyNull() const;
    sqlite3_value *raw(int i) const { return m_argv[i]; }
    sqlite3_context *context() const { return m_context; }

    // The argument as a value: null, qlonglong, double, QString or QByteArray.
    QVariant value(int i) const;
    // CStr of the argument (fails on Null).
    QString text(int i) const;
    double number(int i) const;
    // A whole number argument (banker's rounding), within the 32-bit range.
    qint64 integer(int i) const;

    void setNull();
    void setText(const QString &text);
    void setInteger(qint64 value);
    void setReal(double value);
    void setValue(const QVariant &value);
    void setBoolean(bool value) { setInteger(value ? -1 : 0); }

private:
    sqlite3_context *m_context;
    int m_argc;
    sqlite3_value **m_argv;
};

// One Jet function as SQLite knows it: registered under sqlName for every
// argument count from minArgs to maxArgs (-1: any number); jetName names it
// in its errors.
struct JetFunctionEntry
{
    const char *sqlName;
    const char *jetName;
    int minArgs;
    int maxArgs;
    bool deterministic;
    void (*body)(JetCall &call);
};
