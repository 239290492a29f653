#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The texts of boxes whose lines come from a sub-table: the number of transport
// means, the reference phrase that sends a box to the supplement, and one
// header or goods value of any document for another box.
namespace Utilities {

// The number of vehicles of box group "18" or "21" of document nd: its GTDDKD
// rows with a vehicle number; without any, the parts of the box text separated
// by "," (given, else the document's header box G181 or G211), 0 for a text
// holding the reference "см.".
short CountTransportMeans(const QString &nd, const QString &boxGroup, const std::optional<QString> &text = {});

// "СМ. ДОП. № _ НА _ Л.", the phrase a box gets when its list went to the supplement.
QString AppendixPhrase();
// The references to the reverse side or to the supplement in a box text, letter case
// ignored, blanks, dots and commas between the words optional; the first one, "" for none.
QString FirstAppendixReference(const QString &text);
// The text with every reference replaced by a blank, trimmed.
QString RemoveAppendixReferences(const QString &text);
// The text with the phrase added after "," (a line break for a box of several lines),
// separators doubled at the joint dropped.
QString WithAppendixPhrase(const QString &text, bool multiLine);

// Column field of document nd of kind docId, of its goods table when goods is set:
// the box of the kind's loaded form while it shows that document, else the archive's
// value (of the first row). Null for a kind without that table or a table without the
// column, for a document not there and for a failure, which is shown.
QVariant GetDocumentFieldValue(int docId, const QString &nd, const QString &field, bool goods);
// G013 of transit declaration nd (kinds 0 to 3); "" for the other kinds.
QString DeclarationG013(int docId, const QString &nd);

} // namespace Utilities
