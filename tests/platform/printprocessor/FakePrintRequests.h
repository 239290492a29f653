/*
 * Answers the engine's requests from members that a test fills beforehand. Request() logs the
 * name, settles the form-wide requests itself and hands the rest to record() when argument 0 names
 * a recordset. Moves and searches change that recordset's position, which later field and IsEOF
 * requests read, so the order of requests matters.
 */
#pragma once

#include "foundation/text/CodePage.h"
#include "platform/printprocessor/PrintRequests.h"

#include <QDir>
#include <QFile>
#include <QVariantMap>
#include <QVector>

// The host's side for the engine's tests: recordsets of rows kept in memory,
// answer files in a folder, and a log of every request asked.
class FakePrintRequests : public PrintRequests
{
public:
    struct Recordset
    {
        QVector<QVariantMap> rows;
        int position = 0;
    };

    explicit FakePrintRequests(const QString &folder) : m_folder(folder) {}

    QVector<Recordset> recordsets {Recordset {}}; // slot 0 stays empty, as the host keeps it
    QString formPath;
    bool toWin = false;
    QString pages; // the answer to GetPages; empty: every page
    QString viewFolder; // empty: no views
    QStringList log;

    void Request(RequestCall &call) override
    {
        const QString name = call.RequestName();
        log.append(name);
        const int n = call.GetInt(0);
        // Argument 0 is a recordset number here, but GetPages takes it as the page count and
        // GetTmpLYD puts it in a file name. Slot 0 and numbers past the end give null, and such a
        // record request is signalled as done with no value put.
        Recordset *rs = n >= 1 && n < recordsets.size() ? &recordsets[n] : nullptr;
        if (name == QLatin1String("GetLYDName")) {
            call.PutStr(formPath);
        } else if (name == QLatin1String("GetToWin")) {
            call.PutInt(toWin ? 1 : 0);
        } else if (name == QLatin1String("GetPages")) {
            // A count of 3 gives ",1,2,3,", with a comma at both ends.
            QString all = QStringLiteral(",");
            for (int i = 1; i <= call.GetInt(0); ++i)
                all += QString::number(i) + u',';
            call.PutStr(pages.isEmpty() ? all : pages);
        } else if (name == QLatin1String("GetTmpLYD")) {
            // The number goes in as unpadded hexadecimal and only the file name is upper-cased: 26
            // gives 0117_1A.LYD.
            call.PutStr(viewFolder.isEmpty() ? QString() : QDir(viewFolder).filePath(QStringLiteral("0117_%1.LYD").arg(n, 0, 16).toUpper()));
        } else if (rs) {
            record(call, name, *rs);
        }
        call.AnswerDone();
    }

private:
    static bool matches(const QVariantMap &row, const QString &criteria)
    {
        // Splits at the first equals sign, so the value may hold more of them. A missing field
        // reads as empty text, so "X=" matches a row without X.
        const int eq = int(criteria.indexOf(u'='));
        return eq > 0 && row.value(criteria.left(eq)).toString() == criteria.mid(eq + 1);
    }

    void record(RequestCall &call, const QString &name, Recordset &rs)
    {
        // MoveNext stops at the row count, one past the last row, where there is no current row;
        // an empty recordset starts in that state.
        const bool current = rs.position >= 0 && rs.position < rs.rows.size();
        if (name == QLatin1String("MoveFirst"))
            rs.position = 0;
        else if (name == QLatin1String("MoveNext"))
            rs.position = qMin(rs.position + 1, int(rs.rows.size()));
        else if (name == QLatin1String("IsEOF"))
            call.PutInt(current ? 0 : 1);
        else if (name == QLatin1String("GetRecordCount"))
            call.PutInt(int(rs.rows.size()));
        else if (name == QLatin1String("GetFieldVal"))
            call.PutStr(current ? rs.rows.at(rs.position).value(call.GetStr(1)).toString() : QString());
        else if (name == QLatin1String("GetMemoVal"))
            call.PutStr(answerFile(current ? rs.rows.at(rs.position).value(call.GetStr(1)).toString() : QString()));
        else if (name == QLatin1String("FindFirst") || name == QLatin1String("FindNext"))
            call.PutInt(find(rs, call.GetStr(1), name == QLatin1String("FindFirst") ? 0 : rs.position + 1) ? 1 : 0);
    }

    // A failed search leaves the position unchanged.
    static bool find(Recordset &rs, const QString &criteria, int from)
    {
        for (int i = from; i < rs.rows.size(); ++i) {
            if (matches(rs.rows.at(i), criteria)) {
                rs.position = i;
                return true;
            }
        }
        return false;
    }

    QString answerFile(const QString &text)
    {
        // The answer is this path, not the text. The name is fixed, so each memo overwrites the
        // one before.
        const QString path = QDir(m_folder).filePath(QStringLiteral("MEMO01.INI"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // An empty line is written as a single space, so even an empty memo gives one line.
        for (const QString &line : text.split(QStringLiteral("\r\n")))
            f.write(CodePage::toCp1251(line.isEmpty() ? QStringLiteral(" ") : line) + "\r\n");
        return path;
    }

    QString m_folder;
};
