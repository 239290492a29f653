#pragma once

#include <QSqlDatabase>

struct sqlite3;

// The functions of Jet SQL, registered on an open SQLite connection so that
// the translated statements of the program (JetSqlTranslator) keep their
// meaning: JET_<NAME>(...) for every Jet function, JET_CONCAT for &,
// JET_IDIV, JET_MOD and JET_POW for \, Mod and ^, JET_FIRST and JET_LAST as
// aggregates, like() and JET_LIKE(pattern, text) with Jet's patterns, upper()
// and lower() that know Cyrillic, and the collation JETNOCASE.
//
// Decisions:
// - Null: the text and date functions give Null for a Null text or date
//   (Mid, Len, UCase, InStr, Replace, StrComp, Format, Year, DateAdd ...);
//   the conversions (CInt, CLng, CDbl, CSng, CCur, CStr, CBool, CDate, Val,
//   DateValue, DateSerial, Asc, Chr, Space) fail with "Invalid use of Null",
//   as Jet's do. Nz(Null) without a default is the empty text, as in queries.
// - CStr and & follow the Russian regional settings: numbers with the
//   decimal comma (1,5), dates as dd.mm.yyyy [H:mm:ss]. Booleans are stored
//   as the integers -1 and 0, so CStr(True) is "-1". A text in the stored
//   date form 'yyyy-mm-dd hh:mm:ss' is a date to CStr, &, Format and the
//   date functions; the other text functions take it as the text it is.
//   Str writes a decimal point and a leading blank for positive numbers.
// - Texts are compared without regard to case by default (InStr, Replace,
//   StrComp, Like), as Jet compares texts in queries; ё sorts after е.
// - Format: the formats listed in JetFormat.h; numbers are rounded half away
//   from zero, Round and the whole-number conversions half to even.
// - Dates: stored texts, typed dd.mm.yyyy [hh:nn[:ss]] texts (years 00-29
//   are 2000-2029) and automation date numbers (days since 30.12.1899) are
//   all accepted; results are stored texts. A time alone lies on 30.12.1899.
// - First and Last give the value of the first and the last row of the
//   group in the order SQLite visits them, Null included.
// - Like(pattern, text) is Jet's (JetLikePattern.h) and gives -1 or 0; the
//   three-argument form with ESCAPE stays SQLite's own.
// - Failures are SQL errors "<function>: <reason>" ("Mod: Division by zero").
//   Space builds at most 65535 characters; Replace stops with "Out of string
//   space" once its result outgrows both 65535 characters and its source.
namespace JetFunctions {

// Registers everything on the SQLite connection of db; false when db is not
// an open QSQLITE connection or SQLite refuses a registration.
bool registerOn(QSqlDatabase &db);

// Registers the collation JETNOCASE alone, for a connection of the bare C API
// to a database of the program (its text columns and indexes need it).
bool registerTextCollation(sqlite3 *db);

// Compares two texts as the collation JETNOCASE compares them: -1, 0 or 1.
int compareTexts(QStringView a, QStringView b);
// A hash of a text under the same collation: texts it holds equal hash alike.
quint32 hashText(QStringView text);

} // namespace JetFunctions
