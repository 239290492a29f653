#pragma once

#include <QList>
#include <QString>

class Database;
class QWidget;

// The box checks of the document forms: a required box, the boxes whose values
// must be unique in the archive, a box confirmed by typing it again, and the
// goods number. They warn and never block typing.
namespace mdlEditAuto {

// False, with "Требуется заполнить …" and the focus in the box, when the box holds only blanks.
bool CheckRequiredGrafa(QWidget *form, QWidget *box);

// The changed boxes among boxes, unique together among the current kind's
// documents (a clash asks for new values, see ReenterUniqueValues). True when
// none of them changed, without a look-up.
bool CheckUniqueControls(QWidget *form, const QList<QWidget *> &boxes);

// Before a document of the carnet or page kinds is written out: its number box
// (with the carnet's sheet box) unique among the kind's documents. True for other kinds.
bool CheckUniqueNumberBoxes(QWidget *form, int kind);

// The box's text unique in the column of its data field; a new entry goes into
// the box, giving up puts extra there.
bool CheckUniqueRefNumber(Database &db, int docId, const QString &nd, QWidget *box, const QString &caption,
                          qint32 maxLength, const QString &validationRule, const QString &extra);

// The box's text confirmed by typing it again; what was confirmed goes into the box.
bool ConfirmBoxByReentry(QWidget *box, const QString &caption, qint32 maxLength, const QString &validationRule);

// A wrong goods number in the box (G32) of a TIR carnet form is not written to the goods row.
void CheckGoodsNumberBox(QWidget *box);

} // namespace mdlEditAuto
