/*
 * Checks the texts a report supplies before they become statements, finds or settings keys.
 * Conditions are cut into tokens and refused at the first one that does not fit. Table and column
 * names go through SchemaNames, which gives back the database's own spelling; LookUp builds its
 * SELECT from those spellings and binds the values. SchemaNames remembers what it read, so one
 * object should serve a run of look-ups. A refusal comes back as nullopt or false without a
 * message, and the caller decides what to show.
 */
#include "printing/requests/JepCheckedQueries.h"

#include "foundation/db/Database.h"
#include "foundation/db/JetSqlTokenizer.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/registry/RegistryStore.h"

#include <QSet>

using JetSqlTokenizer::Kind;
using JetSqlTokenizer::Token;

namespace JepCheckedQueries {

namespace {

// The tokens without the blanks between them.
QList<Token> meaningfulTokens(const QString &text)
{
    QList<Token> tokens;
    for (const Token &t : JetSqlTokenizer::tokenize(text)) {
        if (t.kind != Kind::Space)
            tokens.append(t);
    }
    return tokens;
}

// Matches an unbracketed word in any case. A bracketed [AND] is another kind of token, so it can
// still be a column name while a bare AND joins two pairs.
bool isWord(const Token &t, const char *word)
{
    return t.kind == Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isName(const Token &t) { return t.kind == Kind::Word || t.kind == Kind::Bracketed; }

// A value of a pair: a quoted text, a number or a minus and a number.
std::optional<QVariant> takeValue(const QList<Token> &tokens, qsizetype &i)
{
    bool negative = false;
    // The minus is a token of its own, so "-12" is taken in two steps and gives -12.0. A minus
    // before a quoted text falls through to the number test and gives nullopt.
    if (i < tokens.size() && tokens.at(i).kind == Kind::Operator && tokens.at(i).text == QLatin1String("-")) {
        negative = true;
        ++i;
    }
    if (i >= tokens.size())
        return std::nullopt;
    const Token &t = tokens.at(i++);
    if (t.kind == Kind::String && !negative)
        return QVariant(t.text);
    if (t.kind != Kind::Number)
        return std::nullopt;
    bool ok = false;
    const double number = t.text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return QVariant(negative ? -number : number);
}

// The words a find's criteria may use beside the field names.
bool isCriteriaWord(const QString &word)
{
    static const QSet<QString> words = {
        QStringLiteral("AND"), QStringLiteral("OR"),   QStringLiteral("NOT"),     QStringLiteral("XOR"),
        QStringLiteral("LIKE"), QStringLiteral("IS"),  QStringLiteral("NULL"),    QStringLiteral("BETWEEN"),
        QStringLiteral("IN"),  QStringLiteral("TRUE"), QStringLiteral("FALSE"),   QStringLiteral("MOD"),
    };
    return words.contains(word.toUpper());
}

// The comparison and arithmetic signs a find may use; no qualifier ("." "!")
// and no parameter mark ("?" ":" "@").
bool isCriteriaOperator(const QString &op)
{
    static const QSet<QString> ops = {
        QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<="),
        QStringLiteral(">="), QStringLiteral("!="), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
        QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral("&"), QStringLiteral("^"),
    };
    return ops.contains(op);
}

QString bracketed(const QString &name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

QString unbracketed(QString name)
{
    name = name.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')) && name.size() >= 2)
        name = name.mid(1, name.size() - 2);
    return name;
}

// A name the statement can carry between brackets.
bool isPlainName(const QString &name)
{
    // A bracket inside the name would end the quoting that bracketed() puts round it.
    // unbracketed() takes off one pair, so "[K]" passes as "K", but "[[K]]" leaves "[K]" and is
    // refused here.
    return !name.isEmpty() && !name.contains(QLatin1Char('[')) && !name.contains(QLatin1Char(']'))
        && !name.contains(QChar(0));
}

} // namespace

// For "G = 'x' AND [K] = 12" the first pair takes tokens 0 to 2, AND is skipped at 3, and the
// second pair starts at 4. After a trailing AND no name and sign are left, so the whole text is
// refused, not just its end.
std::optional<QList<Equality>> ParseEqualities(const QString &condition)
{
    QList<Equality> pairs;
    const QList<Token> tokens = meaningfulTokens(condition);
    qsizetype i = 0;
    while (i < tokens.size()) {
        if (!pairs.isEmpty()) {
            if (!isWord(tokens.at(i), "AND"))
                return std::nullopt;
            ++i;
        }
        if (i + 1 >= tokens.size() || !isName(tokens.at(i)) || isWord(tokens.at(i), "AND"))
            return std::nullopt;
        const QString column = tokens.at(i).text;
        if (tokens.at(i + 1).kind != Kind::Operator || tokens.at(i + 1).text != QLatin1String("="))
            return std::nullopt;
        i += 2;
        const std::optional<QVariant> value = takeValue(tokens, i);
        if (!value)
            return std::nullopt;
        pairs.append({column, *value});
    }
    return pairs;
}

// Judges the tokens one by one and does not check that they form a proper expression; that is left
// to the find itself. A blank condition is refused.
bool IsSafeFindCriteria(const QString &criteria, const Recordset &recordset)
{
    const QList<Token> tokens = meaningfulTokens(criteria);
    if (tokens.isEmpty())
        return false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens.at(i);
        const bool calls = i + 1 < tokens.size() && tokens.at(i + 1).kind == Kind::LParen;
        switch (t.kind) {
        case Kind::Word:
            // The bare word is refused even when the recordset has a field of that name; such a
            // field has to be written in brackets.
            if (isWord(t, "SELECT"))
                return false;
            if (isCriteriaWord(t.text) && !calls)
                break;
            if (calls || !recordset.hasField(t.text))
                return false;
            break;
        case Kind::Bracketed:
            if (calls || !recordset.hasField(t.text))
                return false;
            break;
        case Kind::Operator:
            if (!isCriteriaOperator(t.text))
                return false;
            break;
        case Kind::String:
        case Kind::Date:
        case Kind::Number:
        case Kind::LParen:
        case Kind::RParen:
        case Kind::Comma:
        case Kind::Space:
            break;
        case Kind::Semicolon:
        case Kind::Invalid:
            return false;
        }
    }
    return true;
}

// The pointer leads into m_tables and holds only until the next call, which may clear or grow the
// hash. table() and column() therefore copy the spelling out before they return.
const SchemaNames::Table *SchemaNames::find(Database &db, const QString &name)
{
    const Database::ChangeMark mark = db.changeMark();
    // A different serial or change mark drops all remembered tables, and with them the remembered
    // "no such table" answers, so a table made later is found.
    if (m_serial != db.serial() || !(m_mark == mark)) {
        m_tables.clear();
        m_serial = db.serial();
        m_mark = mark;
    }
    const QString plain = unbracketed(name);
    if (!isPlainName(plain))
        return nullptr;
    const QString key = plain.toLower();
    auto it = m_tables.find(key);
    if (it == m_tables.end()) {
        // Stays empty when no table matches and is stored all the same, so a wrong name asked
        // again does not list the tables again.
        std::optional<Table> found;
        for (const QString &t : db.tableNames()) {
            if (t.compare(plain, Qt::CaseInsensitive) != 0)
                continue;
            Table table {t, {}};
            for (const DbTypes::FieldInfo &f : db.columns(t))
                table.columns.insert(f.name.toLower(), {f.name, f.type});
            found = table;
            break;
        }
        // GetRefVal takes a failure pending after LookUp to mean that the statement failed, so
        // none may be left over from reading the schema.
        PendingError::clear();
        it = m_tables.insert(key, found);
    }
    return it->has_value() ? &**it : nullptr;
}

std::optional<QString> SchemaNames::table(Database &db, const QString &name)
{
    const Table *t = find(db, name);
    return t ? std::optional<QString>(t->name) : std::nullopt;
}

std::optional<QString> SchemaNames::column(Database &db, const QString &table, const QString &name, int *type)
{
    const Table *t = find(db, table);
    const QString plain = unbracketed(name);
    if (!t || !isPlainName(plain))
        return std::nullopt;
    const auto it = t->columns.constFind(plain.toLower());
    if (it == t->columns.constEnd())
        return std::nullopt;
    // Written only when the column is found; otherwise the caller's starting value stays.
    if (type)
        *type = it->second;
    return it->first;
}

// With one extra pair the statement reads "SELECT [result] FROM [table] WHERE [key] = ? AND
// [column] = ?". The values are bound by position, so the key must come first and the pairs must
// follow in the order in which their conditions are added. One unknown column in the pairs refuses
// the whole look-up.
std::optional<QVariant> LookUp(Database &db, SchemaNames &names, const QString &table, const QString &keyField,
                               const QVariant &key, const QString &resultField, const QList<Equality> &also,
                               int *resultType)
{
    const std::optional<QString> t = names.table(db, table);
    if (!t)
        return std::nullopt;
    const std::optional<QString> k = names.column(db, *t, keyField);
    const std::optional<QString> r = names.column(db, *t, resultField, resultType);
    if (!k || !r)
        return std::nullopt;
    QString sql = QStringLiteral("SELECT ") + bracketed(*r) + QStringLiteral(" FROM ") + bracketed(*t)
        + QStringLiteral(" WHERE ") + bracketed(*k) + QStringLiteral(" = ?");
    QVariantList values {key};
    for (const Equality &e : also) {
        const std::optional<QString> c = names.column(db, *t, e.column);
        if (!c)
            return std::nullopt;
        sql += QStringLiteral(" AND ") + bracketed(*c) + QStringLiteral(" = ?");
        values.append(e.value);
    }
    const auto rs = Recordset::open(db, sql, Recordset::Snapshot, values);
    if (!rs || !rs->isOpen())
        return std::nullopt;
    // An unset value stands for "no row", which callers can tell from a Null stored in a row that
    // was found.
    return rs->hasCurrent() ? rs->value(0) : QVariant();
}

std::optional<QString> ProgramSettingsKey(const QString &root, const QString &subKey)
{
    const quint32 handle = mdlRegistry::GetRootKeyHandle(root);
    if (handle != HKEY_CURRENT_USER && handle != HKEY_LOCAL_MACHINE)
        return std::nullopt;
    QString path = subKey;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString p = part.trimmed();
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String(".."))
            return std::nullopt;
    }
    const QString branch = mdlRegistry::GetProgramKeyPath(QString());
    const QString joined = parts.join(QLatin1Char('\\'));
    // The added backslash lets the branch's own key match when it is given without a final one. A
    // relative "MAIN/X" has become "MAIN\X" by now, fails this test and gets the branch put before
    // it below.
    if ((joined + QLatin1Char('\\')).startsWith(branch, Qt::CaseInsensitive))
        return joined;
    if (joined.startsWith(QLatin1String("Software\\"), Qt::CaseInsensitive)
        || joined.compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        return std::nullopt; // another program's branch
    return branch + joined;
}

// Two dots are refused anywhere, so "a..b" fails too. The blanks are trimmed only for the test, so
// a caller must trim the name it goes on to use, as GetINI does.
bool IsBareFileName(const QString &name)
{
    const QString n = name.trimmed();
    return !n.isEmpty() && !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\'))
        && !n.contains(QLatin1String("..")) && !n.contains(QChar(0)) && n != QLatin1String(".");
}

} // namespace JepCheckedQueries
