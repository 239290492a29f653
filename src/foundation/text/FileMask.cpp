#include "foundation/text/FileMask.h"

#include "foundation/text/FileFailure.h"

#include <QDir>
#include <QFileInfo>

namespace FileMask {
namespace {

QString slashed(const QString &path)
{
    QString out = path;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

bool sameChar(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// Greedy wildcard match with one back-track point, linear in practice.
bool wildMatch(const QString &name, const QString &mask)
{
    qsizetype n = 0, m = 0, starM = -1, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == QLatin1Char('?') || (mask[m] != QLatin1Char('*') && sameChar(mask[m], name[n])))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == QLatin1Char('*')) {
            starM = m++;
            starN = n;
        } else if (starM >= 0) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == QLatin1Char('*'))
        ++m;
    return m == mask.size();
}

bool isHidden(const QString &name)
{
    return name.startsWith(QLatin1Char('.'));
}

QString listedFolder(const QString &folder)
{
    return folder.isEmpty() ? QStringLiteral(".") : folder;
}

int folderFailure(const QString &folder)
{
    const QFileInfo info(listedFolder(folder));
    if (!info.exists() || !info.isDir())
        return FileFailure::PathNotFound;
    if (!info.isReadable() || !info.isExecutable())
        return FileFailure::Access;
    return 0;
}

Listing findExact(const QString &folder, const QString &name, bool hiddenToo)
{
    Listing out;
    if (!hiddenToo && isHidden(name))
        return out;
    const QDir dir(listedFolder(folder));
    if (QFileInfo(dir.filePath(name)).isFile()) {
        out.names.append(name);
        return out;
    }
    out.errorNumber = folderFailure(folder);
    if (out.errorNumber)
        return out;
    const QStringList all = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &entry : all) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && QFileInfo(dir.filePath(entry)).isFile()) {
            out.names.append(entry);
            break;
        }
    }
    return out;
}

struct PatternToken
{
    enum Kind { Literal, AnyRun, AnyOne, Digit, Set } kind = Literal;
    QChar ch;
    QString set; // pairs of range ends: "AZ09"
    bool negated = false;
};

bool parseSet(const QString &pattern, qsizetype &i, PatternToken &token)
{
    token.kind = PatternToken::Set;
    ++i;
    if (i < pattern.size() && pattern[i] == QLatin1Char('!')) {
        token.negated = true;
        ++i;
    }
    while (i < pattern.size() && pattern[i] != QLatin1Char(']')) {
        const QChar low = pattern[i].toUpper();
        QChar high = low;
        if (i + 2 < pattern.size() && pattern[i + 1] == QLatin1Char('-') && pattern[i + 2] != QLatin1Char(']')) {
            high = pattern[i + 2].toUpper();
            i += 2;
        }
        token.set += low;
        token.set += high;
        ++i;
    }
    return i < pattern.size();
}

bool parsePattern(const QString &pattern, QList<PatternToken> &tokens)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        PatternToken token;
        const QChar c = pattern[i];
        if (c == QLatin1Char('*'))
            token.kind = PatternToken::AnyRun;
        else if (c == QLatin1Char('?'))
            token.kind = PatternToken::AnyOne;
        else if (c == QLatin1Char('#'))
            token.kind = PatternToken::Digit;
        else if (c == QLatin1Char('[')) {
            if (!parseSet(pattern, i, token))
                return false;
        } else
            token.ch = c.toUpper();
        tokens.append(token);
    }
    return true;
}

bool tokenTakes(const PatternToken &token, QChar c)
{
    const QChar up = c.toUpper();
    switch (token.kind) {
    case PatternToken::AnyOne: return true;
    case PatternToken::Digit: return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case PatternToken::Literal: return up == token.ch;
    case PatternToken::Set: break;
    case PatternToken::AnyRun: return false;
    }
    bool inside = false;
    for (qsizetype k = 0; k + 1 < token.set.size() && !inside; k += 2)
        inside = up >= token.set[k] && up <= token.set[k + 1];
    return inside != token.negated;
}

// reach[j]: the first j tokens can take the characters read so far.
bool tokensMatch(const QString &name, const QList<PatternToken> &tokens)
{
    const qsizetype m = tokens.size();
    QList<bool> reach(m + 1, false);
    reach[0] = true;
    for (qsizetype j = 0; j < m && tokens[j].kind == PatternToken::AnyRun; ++j)
        reach[j + 1] = true;
    for (const QChar c : name) {
        QList<bool> next(m + 1, false);
        for (qsizetype j = 0; j < m; ++j) {
            if (tokens[j].kind == PatternToken::AnyRun)
                next[j + 1] = next[j + 1] || reach[j + 1] || next[j];
            else if (reach[j] && tokenTakes(tokens[j], c))
                next[j + 1] = true;
        }
        reach = next;
    }
    return reach[m];
}

} // namespace

bool matchesPattern(const QString &name, const QString &pattern)
{
    QList<PatternToken> tokens;
    return parsePattern(pattern, tokens) && tokensMatch(name, tokens);
}

bool hasWildcards(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

bool matches(const QString &name, const QString &mask)
{
    if (mask == QLatin1String("*.*"))
        return wildMatch(name, QStringLiteral("*"));
    return wildMatch(name, mask);
}

QString folderOf(const QString &pathMask)
{
    const QString path = slashed(pathMask);
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    return cut < 0 ? QString() : path.left(cut + 1);
}

QString namePartOf(const QString &pathMask)
{
    const QString path = slashed(pathMask);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

Listing find(const QString &pathMask, bool hiddenToo)
{
    Listing out;
    if (FileFailure::isBadName(pathMask)) {
        out.errorNumber = FileFailure::BadName;
        return out;
    }
    const QString folder = folderOf(pathMask);
    const QString mask = namePartOf(pathMask);
    if (mask.isEmpty())
        return out;
    if (!hasWildcards(mask))
        return findExact(folder, mask, hiddenToo);
    out.errorNumber = folderFailure(folder);
    if (out.errorNumber)
        return out;
    const QDir dir(listedFolder(folder));
    const QStringList all = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &entry : all) {
        if ((hiddenToo || !isHidden(entry)) && matches(entry, mask))
            out.names.append(entry);
    }
    return out;
}

} // namespace FileMask
