#pragma once

#include "reference/currency/mdlValuta.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

// The reading of a rate bulletin: a text in code page 866 or 1251 whose lines
// name a currency (by its code or by the words of VALUTA.BIN), its nominal
// and its rate; a reference section ("СПРАВОЧНАЯ ИНФОРМАЦИЯ", "СПРАВОЧНЫЕ
// КУРСЫ") carries rates in a second layout.
namespace mdlValutaBulletin {

// True when the bytes are in code page 1251: the first line with "валют" has it as read.
bool IsWindowsText(const QByteArray &bytes);
// Fills table (reset first) with the rates of the bulletin, dated date; the number read. A
// currency line whose nominal or rate is out of bounds (not finite, not above 0, beyond
// kMostNominal or kMostRate) is left out, and named with its line in refused.
int ReadBulletin(const QByteArray &bytes, const QVector<mdlValuta::ValutaBinEntry> &names, const QDate &date,
                 mdlValuta::RateTable &table, QStringList *refused = nullptr);
// The rate of a main-section line's rate text ("92,5058", "92.5", "92 50 К"); 0 when there is none.
double MainFormRate(const QString &text);

} // namespace mdlValutaBulletin
