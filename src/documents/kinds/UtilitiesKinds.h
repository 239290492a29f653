#pragma once

#include <QString>
#include <QVariant>

// The tables, columns and forms of the document kinds, and the current
// document of the main window. A kind marked "-1 = current" is replaced by the
// main window's kind; the non-const overloads also hand that value back.
namespace Utilities {

QString DocumentTableName(int kind, bool goods);
QString DocumentTableName(int *kind, bool goods);
QString KeyFieldName(int kind);
QString KeyFieldName(int *kind);
QString DocumentDateField(int kind);
QString RegistrationNumberFields(int kind);
QString RegistrationNumberFields(int *kind);
QString LastNumberValueName(int kind);
// The kind of a header or goods table (names compared upper-cased); defaultKind for any other.
int DocIdFromTableName(const QString &table, int defaultKind);
QString DocumentFormName(int kind);
// Closes the loaded and visible document forms; true when no document or journal window is left open.
bool UnloadDocumentForms();

// The current document.
QVariant CurrentND();
int MainFormDocId();

// The direction code of the current kind, the TIR and export kinds mapped onto a transit kind.
QString CurrentTransitDirectionCode();
bool IsImportDocument();
bool IsNotImportDocument();

// The ordering columns of a grid sub-table; "" for tables without one.
QString TableKeyField(const QString &table);

// "QENDOP LEFT JOIN QENPRIM ON QENPRIM.ND = QENDOP.ND" for the current kind's tables.
QString GoodsHeaderJoin(int kind = -1);
QString WorkplaceListSql();

// Whether a picked file title names a declaration exchange file; a refusal is said unless quiet.
bool IsDeclarationDbfFile(const QString &fileTitle, bool quiet = false);

} // namespace Utilities

