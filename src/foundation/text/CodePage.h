#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// The Windows Cyrillic code page 1251 (the "ANSI" code page of the users'
// machines) and the DOS code page 866. Qt has no codec for either: the two
// tables are compiled in, as glibc's iconv has them.
// A character that a code page lacks becomes '?' (63), as Windows does.
namespace CodePage {

enum class Page { Cp1251, Cp866 };

QByteArray encode(const QString &text, Page page);
QString decode(const QByteArray &bytes, Page page);

inline QByteArray toCp1251(const QString &text) { return encode(text, Page::Cp1251); }
inline QString fromCp1251(const QByteArray &bytes) { return decode(bytes, Page::Cp1251); }
inline QByteArray toCp866(const QString &text) { return encode(text, Page::Cp866); }
inline QString fromCp866(const QByteArray &bytes) { return decode(bytes, Page::Cp866); }

// The code of one character in the given page (0..255); 63 when it has none.
int code(QChar ch, Page page = Page::Cp1251);
// The character of a code (0..255) in the given page; U+FFFD for a hole.
QChar character(int code, Page page = Page::Cp1251);

// Shorthands for the ANSI code page: the character code a rule speaks of.
inline int ansiCode(QChar ch) { return code(ch, Page::Cp1251); }
inline QChar ansiChar(int c) { return character(c, Page::Cp1251); }

} // namespace CodePage
