#pragma once

#include <QString>

// Checks of the numbers typed into the transport boxes: container numbers by
// their check digit, railway wagon numbers by theirs, and the series of a TIR
// carnet against its number. They only warn: the box keeps its text as typed.
namespace Utilities {

// One container number of 11 characters (owner code, category, serial number,
// check digit); message tells what is wrong.
bool CheckContainerNumber(const QString &number, QString &message);
// Every number of a text separated by ","; the messages of the wrong ones joined by separator.
bool CheckContainerList(const QString &text, QString &messages, const QString &separator);
// The same, with the warning "Проверка: …" when a number is wrong.
bool CheckContainerNumbers(const QString &text);

// One wagon number: 8 digits, the last the check digit.
bool WagonCheckDigitOk(const QString &number);
// Every run of digits of a text is one wagon number.
bool CheckWagonList(const QString &text, QString &messages, const QString &separator);
// The same with the warning, for rail transport (mode "20") or no mode given; other modes are not checked.
bool CheckWagonNumbers(const QString &text, const QString &transportModeCode);

// A carnet whose number begins with more than 24 has a series, any other none:
// warns when the series box says otherwise. A number that cannot be read counts as 0.
void CheckTirSeries(const QString &number, const QString &series);

} // namespace Utilities
