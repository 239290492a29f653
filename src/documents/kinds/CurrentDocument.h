#pragma once

#include <QString>

class DocumentSession;
class Recordset;

extern QString gCurrentND; // the archive number of the current document

// The identity of the current document as the main window holds it: its kind
// (DocId) and its archive number (ND), read from the document host (the main
// window); and its session, which owns its rows.
namespace CurrentDocument {

// gcNoDoc (-1) when there is no host.
int DocId();
QString ND();
void SetND(const QString &nd);
// The session of the current document; nullptr when none is open.
DocumentSession *Session();
// Opens the session of the document (kind, nd), or reads the rows of the
// open one again when it is that document already (its lock stays).
DocumentSession *OpenSession(int kind, const QString &nd);
void CloseSession();
// The lock step of the opening check: the session that will hold the
// document (the current one when it is that document, else the next one,
// which OpenSession then loads) takes its lock. False when another workplace
// holds it; with ask the holder is named.
bool TakeDocument(int kind, const QString &nd, bool ask);
// The goods rows of the current session.
Recordset *Goods();
void RefreshGoods();

// kind, or the current kind when kind is -1.
int Resolve(int kind);

} // namespace CurrentDocument
