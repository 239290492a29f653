#pragma once

#include <QString>

class Recordset;

// A new document in the journal of the current kind: asked for in the
// new-document dialog, numbered by the archive numbering, its header written
// with the defaults of the kind and the sample values, and made current so
// that the main window opens it. The ways that build a document from another
// one (a sample of the archive, a TIR carnet at destination, the warehouse
// and declaration programs) make their own document current.
namespace mdlGoods {

// The dialog's choice "На основе ДО1 (Борхан)", which the caller makes with the warehouse
// program: the new document's date and customs code, and the contract chosen for it.
struct WarehouseChoice
{
    bool chosen = false;
    QString newDate;
    QString customsCode;
    QString contractNumber;
    QString contractDate;
};

// The making of a transit declaration from a declaration of the declaration program, with the
// dialog's filters, which the caller (above the converter) carries out.
struct DeclarationChoice
{
    bool chosen = false;
    bool GroupTnved = false;
    bool FilterDoc44 = false;
    bool FilterDup44 = false;
    bool FilterDup40 = false;
    QString contractNumber;
    QString contractDate;
};

// The whole creation for the current kind; true when a document was made and
// is now the current number. mxrInstalled offers the warehouse program's way;
// when the user chooses it, nothing is made here: warehouse (when given) says so.
// Likewise for the declaration program's way and declaration.
bool NewDocument(bool mxrInstalled = false, WarehouseChoice *warehouse = nullptr,
                 DeclarationChoice *declaration = nullptr);
// The contract of the choice written into the document the caller made current.
void FinishWarehouseDocument(const WarehouseChoice &choice);
// The contract chosen before the dialog, into the declaration made from the declaration program.
void FinishDeclarationDocument(const DeclarationChoice &choice);

// The defaults of the current record of a header recordset in add or edit
// mode; the caller updates the record. keepExisting (records read from
// exchange files) leaves what such records carry: GUID, dates, type code,
// workplace and names. A column the table lacks is passed over.
void InitNewDocumentRecord(Recordset &record, int kind, bool keepExisting);

// A copy of a sample document chosen in the journal (with all its goods
// items when withGoods), dated newDate, its registration number emptied when
// clearG07.
bool NewDocumentFromSample(bool withGoods, const QString &newDate, bool clearG07, const QString &customsCode);

// A TIR carnet made from a TIR carnet at the office of destination chosen in the journal.
bool NewDocumentFromTir6(const QString &newDate, const QString &customsCode);

} // namespace mdlGoods
