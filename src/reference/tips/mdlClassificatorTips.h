#pragma once

#include <QString>
#include <QVariantMap>

class Database;
class QWidget;

// The input tips under the country and customs-office boxes of the
// declaration forms: while the user types a name, a small frame ("FrameTips"
// with its label "TipsLabel") shows the first classifier entry that begins
// with the typed text; Enter takes it with its codes. One tips search lives
// at a time, for the whole program; it stands on the row of the tip shown.
namespace mdlClassificatorTips {

// Places and shows the frame under the box and looks the typed text up; nothing for a blank box.
void ShowCountryTips(QWidget *form, QWidget *box);
void ShowCustomsTips(QWidget *form, QWidget *box);
// Looks the typed text up and shows the tip (or none) in the label.
void FindCountryTip(QWidget *form, QWidget *box);
void FindCustomsTip(QWidget *form, QWidget *box);
// Writes the shown tip into the box, and its numeric code and letters into the
// code boxes when they are given.
void AcceptTip(QWidget *form, QWidget *box, QWidget *codeBox = nullptr, QWidget *abc2Box = nullptr);
// Hides the frame and ends the tips search.
void HideTips(QWidget *form);
// Enter on an office tip: the office is written into the name and code boxes;
// when several offices share the tip's short name the user picks one in
// "Выбор таможен".
void ResolveCustomsBox(QWidget *form, QWidget *nameBox, QWidget *codeBox);

// The text searched for: a code typed before a name in capitals ("276 ГЕРМ")
// is skipped; upper-cased.
QString SearchText(const QString &typed);

// The row the tips search stands on (empty when none): KRNAIM, KOD, ABC2 of a
// country; Counter, NAM1T, NamT, CODE, KODT of an office.
QVariantMap CurrentTip();

// One office tip search on the database, as one keystroke runs it: the first
// office in force whose short name begins with the text; empty when none.
QVariantMap FindOffice(Database &db, const QString &typed);

} // namespace mdlClassificatorTips
