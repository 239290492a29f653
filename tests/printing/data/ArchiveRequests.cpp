/*
 * Answers a report engine's named requests from recordsets opened on a database. add() puts
 * recordsets into numbered slots, and Request() first serves the names that need no recordset,
 * then takes the first argument as a slot number and leaves the rest to record(). Values go back
 * through the call's Put methods, while memos and addresses are written to a file whose path is
 * the answer. That file has one fixed name in the answer folder, so each such answer overwrites
 * the one before and has to be read before the next request.
 */
#include "ArchiveRequests.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/JetFormat.h"
#include "foundation/db/JetLikePattern.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/CodePage.h"

#include <QDate>
#include <QDir>
#include <QFile>

bool ArchiveRequests::add(Database &db, const QString &source, const QVariantList &values)
{
    auto rs = Recordset::open(db, source, Recordset::Snapshot, values);
    // A source that does not open takes no slot, so the numbers of later recordsets close up by
    // one.
    if (!rs || !rs->isOpen())
        return false;
    m_slots.push_back(std::move(rs));
    return true;
}

Recordset *ArchiveRequests::slot(int n) const
{
    // Slot 0 is the empty pointer the vector starts with. After two calls of add() the size is 3,
    // so 1 and 2 are found and 0, 3 or a negative number give null.
    return n >= 1 && n < int(m_slots.size()) ? m_slots.at(size_t(n)).get() : nullptr;
}

void ArchiveRequests::Request(RequestCall &call)
{
    const QString name = call.RequestName();
    asked.append(name);
    if (name == QLatin1String("GetLYDName")) {
        call.PutStr(formPath);
    } else if (name == QLatin1String("GetToWin")) {
        call.PutInt(0);
    } else if (name == QLatin1String("GetTmpLYD")) {
        call.PutStr(QString());
    } else if (name == QLatin1String("GetPages")) {
        // Every number stands between two commas: a count of 3 gives ",1,2,3," and a count of 0
        // gives just ",".
        QString all = QStringLiteral(",");
        for (int i = 1; i <= call.GetInt(0); ++i)
            all += QString::number(i) + u',';
        call.PutStr(all);
    } else if (name == QLatin1String("GetND")) {
        call.PutStr(call.GetStr(0));
    } else if (name == QLatin1String("GetRegString")) {
        // Only the current user's root is looked up in the store; for another root the answer is
        // the caller's default, the fourth argument.
        const bool user = call.GetStr(0).compare(QLatin1String("HKCU"), Qt::CaseInsensitive) == 0;
        call.PutStr(user ? Registry().GetValueAsString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(call.GetStr(1)),
                                                       call.GetStr(2), call.GetStr(3))
                         : call.GetStr(3));
    } else if (name == QLatin1String("Like")) {
        // A match is -1, the True of Visual Basic, whereas record() answers its yes/no requests
        // with 1.
        call.PutInt(JetLikePattern(call.GetStr(1), JetLikePattern::Compare::Binary).matches(call.GetStr(0)) ? -1 : 0);
    } else if (Recordset *rs = slot(call.GetInt(0))) {
        record(call, name, *rs);
    }
    // Reached on every path, also when the name is unknown or the slot is empty and no value was
    // put.
    call.AnswerDone();
}

void ArchiveRequests::record(RequestCall &call, const QString &name, Recordset &rs)
{
    if (name == QLatin1String("MoveFirst"))
        rs.moveFirst();
    else if (name == QLatin1String("MoveNext"))
        rs.moveNext();
    else if (name == QLatin1String("IsEOF"))
        call.PutInt(rs.isEOF() ? 1 : 0);
    else if (name == QLatin1String("FindFirst"))
        call.PutInt(rs.findFirst(call.GetStr(1)) && !rs.noMatch() ? 1 : 0);
    else if (name == QLatin1String("FindNext"))
        call.PutInt(rs.findNext(call.GetStr(1)) && !rs.noMatch() ? 1 : 0);
    else if (name == QLatin1String("GetFieldVal"))
        typed(call, rs, call.GetStr(1));
    else if (name == QLatin1String("GetFieldValFmt"))
        formatted(call, rs, call.GetStr(1), call.GetStr(2));
    else if (name == QLatin1String("GetMemoVal"))
        call.PutStr(answerFile(rs.hasCurrent() ? rs.value(call.GetStr(1)).toString() : QString()));
    else if (name == QLatin1String("GetJoinedAddr"))
        joinedAddress(call, rs, call.GetInt(1), call.GetInt(2));
}

void ArchiveRequests::typed(RequestCall &call, Recordset &rs, const QString &field)
{
    const int i = rs.fieldIndex(field);
    if (i < 0)
        return;
    // Without a current record the value is an invalid QVariant, which converts to 0 for the
    // number types and to an empty text for the others.
    const QVariant v = rs.hasCurrent() ? rs.value(i) : QVariant();
    switch (rs.fieldInfo(i).type) {
    case DbTypes::Boolean:
    case DbTypes::Byte:
    case DbTypes::Integer:
    case DbTypes::Long:
        call.PutInt(v.toInt());
        break;
    case DbTypes::Currency:
    case DbTypes::Single:
    case DbTypes::Double:
        call.PutFloat(v.toDouble());
        break;
    case DbTypes::Date:
        call.PutStr(v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd.MM.yy")));
        break;
    case DbTypes::Memo:
        call.PutStr(answerFile(v.toString()));
        break;
    default:
        call.PutStr(v.toString());
    }
}

void ArchiveRequests::formatted(RequestCall &call, Recordset &rs, const QString &field, const QString &format)
{
    const int i = rs.fieldIndex(field);
    // An unknown field counts as text and so goes to typed(), which puts nothing; the index -1
    // does not reach rs.value() below.
    const int type = i < 0 ? DbTypes::Text : rs.fieldInfo(i).type;
    if (format.isEmpty() || type == DbTypes::Text || type == DbTypes::Memo || type == DbTypes::Char) {
        typed(call, rs, field);
        return;
    }
    const QVariant v = rs.hasCurrent() ? rs.value(i) : QVariant();
    if (v.isNull()) {
        call.PutStr(QString()); // a Null with a format is an empty text
        return;
    }
    QString text = JetFormat::format(v, format).toString();
    if (text.endsWith(u','))
        text.chop(1); // a whole number with optional decimals keeps no separator (Format writes ",")
    call.PutStr(text);
}

void ArchiveRequests::joinedAddress(RequestCall &call, Recordset &rs, int party, int mode)
{
    static const char *const prefixes[] = {"G02", "G08", "G14", "FA"};
    static const char *const boxes[] = {"G023", "G083", "G502", "FAGENTADDR"};
    if (party < 1 || party > 4 || !rs.hasCurrent())
        return;
    // Any mode but 2 answers the one field that holds the whole address, for party 2 G083. Mode 2
    // builds the address from its parts and skips blank ones, so no doubled commas appear.
    if (mode != 2) {
        call.PutStr(answerFile(rs.value(QLatin1String(boxes[party - 1])).toString()));
        return;
    }
    QStringList parts;
    for (const char *part : {"_CountryName", "_PostalCode", "_Region", "_City", "_StreetHouse"}) {
        const QString text = rs.value(QLatin1String(prefixes[party - 1]) + QLatin1String(part)).toString().trimmed();
        if (!text.isEmpty())
            parts.append(text);
    }
    call.PutStr(answerFile(parts.join(u',')));
}

QString ArchiveRequests::answerFile(const QString &text) const
{
    const QString path = QDir(m_folder).filePath(QStringLiteral("MEMO01.INI"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // An empty line is written as one space, so "a", an empty line and "b" give three lines, and
    // an empty text still gives a file with one line.
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        f.write(CodePage::toCp1251(line.isEmpty() ? QStringLiteral(" ") : line) + "\r\n");
    return path;
}
