#pragma once

#include <QList>
#include <QString>

class QWidget;

// Twin code boxes: the numeric and the letter code of one country or currency,
// kept in step when either is left, and the country names beside the dispatch
// and destination country codes of the declaration.
namespace mdlEditAuto {

enum TwinKind { TwinCountry = 1, TwinCurrency = 2 };

struct TwinCodePair
{
    QString numeric;
    QString letter;
    int kind = TwinCountry;
};

// The pairs in the order a look-up goes through them: the first row holding a field answers.
const QList<TwinCodePair> &TwinCodeFields();
// The other member of the field's pair ("" for a field of no pair, isCurrency then untouched);
// on the destination pages (kinds 9 and 14) the vehicle country is the combined box G182_212.
QString TwinFieldOf(const QString &dataField, int docId, bool &isCurrency);
// 1 for the numeric member of a pair, 2 for the letter member (swap exchanges them), 0 for no pair.
int TwinCodeRole(const QString &dataField, bool swap, bool &isCurrency);
// Direction 2 makes box2 follow box1, 1 the reverse; true when a box was written.
bool SyncTwinPair(QWidget *box1, QWidget *box2, int direction);
// Writes newText into the box as the user's change; an empty text only after
// "Очистить <caption>?" is answered with OK. True when written.
bool ConfirmTwinReplace(QWidget *box, const QString &newText, const QString &caption);
// A changed code box of the active form is left: its twin follows, and on the
// declaration the country of dispatch or destination gets its name.
void OnLostFocusTwinCodes(QWidget *box);

} // namespace mdlEditAuto
