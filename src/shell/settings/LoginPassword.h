#pragma once

#include <QString>

// The protected form of the login password: a salted PBKDF2-HMAC-SHA256 hash
// of the upper-cased password, kept as
//   "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
// A stored text without that prefix is the scrambled form of earlier
// installations. The clear password is used only for the check at hand.
namespace LoginPassword {

inline constexpr int kIterations = 150000;

// A fresh salt every time, so two protections of one password differ.
QString Protect(const QString &password);

// True for a text in the hashed layout (well-formed or not).
bool IsProtected(const QString &stored);

// The typed password (upper-cased) against the stored form, hashed or
// scrambled; a malformed hashed form never matches.
bool Matches(const QString &stored, const QString &typed);

} // namespace LoginPassword
