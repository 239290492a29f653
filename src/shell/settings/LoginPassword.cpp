/*
 * Turns a login password into a salted hash for storage and checks a typed password against the
 * stored text. Protect joins a random salt, the iteration count and the derived key into one text.
 * Matches unscrambles a stored text that lacks the prefix, or parses the hashed form and derives
 * the key again from the typed password. Both ways upper-case the typed password and end in the
 * same byte comparison, so letter case does not count.
 */
#include "shell/settings/LoginPassword.h"

#include "foundation/text/zavUtilitiesStrings.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace LoginPassword {

namespace {

const QLatin1String kPrefix("pbkdf2-sha256$");
// Must stay a multiple of 4, because Protect fills the salt as whole 32-bit words: 16 / 4 = 4 of
// them.
constexpr int kSaltBytes = 16;
// parse accepts only a hash of this length, so after a change here the hashes already stored no
// longer match.
constexpr int kHashBytes = 32;
// A tampered settings file must not make a login check run for minutes.
constexpr int kMaxIterations = 10000000;

struct Parsed
{
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// Overwrites a buffer that held the clear password.
void wipe(QByteArray &bytes)
{
    bytes.fill('\0');
    bytes.clear();
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    QByteArray clear = password.toUpper().toUtf8();
    const QByteArray key =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, clear, salt, iterations, kHashBytes);
    wipe(clear);
    return key;
}

bool decode(const QString &text, QByteArray *bytes)
{
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return false;
    *bytes = result.decoded;
    return true;
}

// "pbkdf2-sha256", the iterations, the salt and the hash.
bool parse(const QString &stored, Parsed *out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // The Base64 alphabet has no '$', so a well-formed text splits into exactly four parts.
    if (parts.size() != 4 || !IsProtected(stored))
        return false;
    bool ok = false;
    out->iterations = parts.at(1).toInt(&ok);
    if (!ok || out->iterations < 1 || out->iterations > kMaxIterations)
        return false;
    return decode(parts.at(2), &out->salt) && decode(parts.at(3), &out->hash) && !out->salt.isEmpty()
        && out->hash.size() == kHashBytes;
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    // Different lengths leave a non-zero value here, so the result is false even when the common
    // part agrees.
    unsigned difference = unsigned(a.size() ^ b.size());
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        difference |= unsigned(uchar(a.at(i)) ^ uchar(b.at(i)));
    return difference == 0;
}

QByteArray utf16Bytes(const QString &text)
{
    // The size is in bytes, two for each UTF-16 unit: a text of 5 units gives 10 bytes.
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
}

} // namespace

QString Protect(const QString &password)
{
    QByteArray salt(kSaltBytes, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltBytes / 4);
    return kPrefix + QString::number(kIterations) + QLatin1Char('$') + QString::fromLatin1(salt.toBase64())
        + QLatin1Char('$') + QString::fromLatin1(derive(password, salt, kIterations).toBase64());
}

bool IsProtected(const QString &stored)
{
    return stored.startsWith(kPrefix);
}

bool Matches(const QString &stored, const QString &typed)
{
    if (!IsProtected(stored)) {
        QString clear = zavUtilities::ScrambleText(stored);
        QString upper = typed.toUpper();
        const bool same = sameBytes(utf16Bytes(clear), utf16Bytes(upper));
        clear.fill(QLatin1Char('\0'));
        upper.fill(QLatin1Char('\0'));
        return same;
    }
    Parsed parsed;
    if (!parse(stored, &parsed))
        return false;
    // The count comes from the stored text, not from kIterations, so hashes made with another
    // count keep matching when that constant changes.
    return sameBytes(derive(typed, parsed.salt, parsed.iterations), parsed.hash);
}

} // namespace LoginPassword
