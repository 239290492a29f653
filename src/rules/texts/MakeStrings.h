#pragma once

#include <QString>
#include <QVariant>

// Plain-text pieces of a transit declaration composed from its sub-tables,
// read from the archive. Lines are broken by CR LF and wrapped for an
// 80-column page. A failing step is reported and the composition goes on:
// what was gathered is returned.
namespace MakeStrings {

// The supplement (reverse-side) text of goods item g32 of the current document:
// what does not fit the printed boxes, by graph under headings ("ГРАФА 31"),
// under the centred heading "ТОВАР " + g32; empty when the item has nothing for
// the supplement. Graphs 18, 21, 53 and D go with goods item 1 only, and rows
// of the sub-tables without a goods number are given goods number 1 first.
// box31Rest is what the sheet's box 31 cannot hold of the item's description:
// it opens the block of graph 31.
QString AppendixText(short g32, const QString &box31Rest = QString());

// The vehicle numbers of graph "18", "21" or both ("18_21") of document nd,
// trimmed and joined by blanks; "" when the count box of the graph (G183, for
// "21" G213) of the document's header is not above 0.
QString TransportMeansText(const QString &nd, const QString &ngr);

// Appends the trimmed value of a record field (nothing for Null or blanks) to
// text under its caption: after a line break when the last line would pass 80
// columns, else after ", " (a blank after a ";", a blank alone with noComma).
void AppendFieldText(const QVariant &field, const QString &caption, QString &text, bool noComma = false);

// Appends the vehicle numbers of graph ngr of the current document, separated
// by ", ", with ", " and a line break before a number that would reach column 81.
void AppendTransportNumbers(const QString &ngr, QString &text);

// Appends, each on a line of its own, the supplement texts of goods item g32
// of the current document whose graph (GRAPH_NO) contains graphNo.
void AppendGraphBackText(short g32, const QString &graphNo, QString &text);

} // namespace MakeStrings
