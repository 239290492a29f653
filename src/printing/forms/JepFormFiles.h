#pragma once

#include <QByteArray>
#include <QString>

// The small files of the print folder that the form operations write, and the
// file steps they are made of. A step that fails returns false with the
// failure pending (a file number and the system's description).
namespace JepFormFiles {

// A three-line constants file: Block( / Const('name',0,1,'value') / ).
// Left unchanged when a line naming name (in any case of letters) also holds
// value; otherwise written anew. False when a file operation fails (shown).
bool EnsureConstFile(const QString &path, const QString &name, const QString &value);

// The line of a form list with its first form-folder name ("/LYD/", or
// "\LYD\" where the list holds Windows paths; any case of letters) turned
// into the workplace's folder ("/LYD01/"). Other lines come back unchanged.
QByteArray WorkplaceListLine(const QByteArray &line, const QString &workplace);

// Rewrites a list file through TMP in its folder, every line turned as above.
bool AdaptListFile(const QString &path, const QString &workplace);

// Copies source over target (replacing it at once, never half-written).
bool CopyReplacing(const QString &source, const QString &target);
// Makes the folder with its parents when missing.
bool MakeFolder(const QString &folder);
// The entry of folder named name in any case of letters; "" when none.
QString FindNoCase(const QString &folder, const QString &name);

} // namespace JepFormFiles
