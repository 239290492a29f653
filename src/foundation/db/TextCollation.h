#pragma once

#include <QStringView>

// The comparisons of the program's texts: JETNOCASE, the collation of every text column (case ignored,
// Cyrillic included, ё right after е), and FIRMNAME, the collation of the firms' name indexes. One source
// serves the program's connections and the SQLite extension that support staff load into sqlite3
// (tools/sqlite-collation), so that both order an index alike. The two compare... routines have the form
// of SQLite's collation callbacks (UTF-8 texts as SQLite keeps them); nothing here calls SQLite.
namespace TextCollation {

int compareUtf8(void *, int lengthA, const void *a, int lengthB, const void *b);
int compareNames(void *, int lengthA, const void *a, int lengthB, const void *b);

// The same comparison of JETNOCASE over texts the program holds: -1, 0 or 1.
int compareTexts(QStringView a, QStringView b);
// A hash under the same collation: texts it holds equal hash alike.
quint32 hashText(QStringView text);

} // namespace TextCollation
