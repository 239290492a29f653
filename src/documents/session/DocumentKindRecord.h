#pragma once

#include <QString>
#include <QVariant>

// Where a session finds the rows of a document of one kind: the kinds fill it
// (ArchiveSessions::KindRecord), the session reads and writes by it.
struct DocumentKindRecord
{
    int kind = -1;
    QString headerTable;                      // empty: the kind keeps no header row
    QString keyColumn = QStringLiteral("ND"); // the header row's number
    // A header table shared by several kinds tells them apart by this column
    // holding typeValue; empty when the table is the kind's own.
    QString typeColumn;
    QVariant typeValue;
    QString goodsTable; // empty: the kind has no goods
    QString goodsKeyColumn = QStringLiteral("ND");     // the goods rows' document number
    QString goodsNumberColumn = QStringLiteral("G32"); // the goods item's number within the document
    // The order of the rows of the IE015 sub-tables ("ID"); empty for the other kinds.
    QString ie015RowsOrder;
    // The orders of the sub-tables' rows; empty: the kind has no such table.
    QString presentedDocumentsOrder;
    QString carrierDriversOrder;
    // A TIR carnet's consignments (jTIR_XX_CSGNT) and its other presented documents
    // (jTIR_XX_DOCS); a kind with consignments also keeps its old one-consignor and
    // three-consignee header fields written back from them at every save.
    QString consignmentsOrder;
    QString carnetDocumentsOrder;
};
