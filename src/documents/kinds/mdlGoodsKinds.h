#pragma once

#include <QString>
#include <QVariant>

class QWidget;
class Recordset;

// What a document kind means: its title, its kind column and the codes of the
// customs vocabulary derived from it, and the SQL texts that select its rows.
// Stateless look-ups; a kind outside the tables gives "", -1 or the caller's
// default and never fails.
namespace mdlGoods {

QString DocumentKindTitle(int kind);

// "TypeQEN" for 0-3, "JournalType" for 5-8, "TransitCase" for 9 and 14, else "".
QString DocumentKindFieldName(int kind);
// The value of the kind column: the TypeQEN code, the JournalType number or the TransitCase letter; unset otherwise.
QVariant KindValue(int kind);
// KindValue as an SQL literal ("" for kinds without a kind column).
QString KindFilterValue(int kind);
// "TypeQEN='ЭК'", "JournalType=2", "TransitCase='М'"; "" for kinds without a kind column.
QString KindCondition(int kind);

// True when both kinds keep their headers in the same table.
bool SameHeaderTable(int kind1, int kind2);

// Codes of the transit declaration family.
QString TransitTypeCode(int kind);      // TypeQEN: "ЭК", "ИМ", "ТР", "ПР"
QString TransitDirectionCode(int kind); // box 1: "ЭК", "ИМ", "ТР", "ВТ"; "ТР" for 14
QString TransitProcedureCode(int kind); // "ВТТ" or "МТТ"
// "ИМ" 1, "ЭК" 0, "ТР" 2, "ПР"/"ВТ"/"ТС" 3, else -1; exact comparison.
int DocumentKindFromCode(const QString &code);
int DocumentKindFromCode2(const QString &code);
int TransitKindFromCode(const QString &code, int defaultKind);

int TirKindToTransitKind(int kind);
int TirKindFromJournalType(int journalType);
QString TransitCaseCode(int kind);
int DestinationKindFromCase(const QString &transitCase);

// The exact kind of a row whose kind column holds value, within the family of kind.
int DocIdFromKindValue(const QVariant &value, int kind);
// The same, reading the kind column from a header record (failures reported).
int DocIdOfRecord(Recordset &record, int kind);

// "select <fields> from <table>[ WHERE <kind condition>[ AND ]<where>]".
QString BuildDocumentSelect(int kind, const QString &where, bool goods, const QString &fields);
// " (alias.ND='nd') ".
QString NdCondition(const QString &nd, const QString &alias = QString());

// The form that edits the current kind, or null (no form for the kind, or none registered).
QWidget *ActiveDocumentForm();
QWidget *DocumentFormOfKind(int kind);
// Its class name: for 0-3 the declaration form in use, for 11 by the DBF-format version.
QString ActiveDocumentFormName(int kind);

} // namespace mdlGoods
