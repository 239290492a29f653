#pragma once

#include <QDate>
#include <QString>

class CommodityReference;
class QWidget;

// The program's link to the commodity reference "Тельмир" of the folder gRJPath: loading, the checks of a
// commodity code, its description, short name and unit, and the code chooser. Every routine answers its empty
// or failure result when the reference is not loaded.
namespace mdlRJDeclarations {

// Loads the reference of gRJPath. An empty path loads nothing and says nothing; a wrong path is told only
// with reportWrongPath. The data files are read only after a successful load.
void LoadRJ(bool reportWrongPath);
void UnloadRJ();
bool RJLoaded();
// The loaded reference (null when none), for the tests.
CommodityReference *Reference();

bool RJAvailable(bool showMsg);
bool RJInstalled(bool showMsg);
bool CheckRJFiles(const QString &folder);
// Copies the program's own reference into the system-data folder when that folder holds none.
void InstallOwnCopy();

int CodeLengthMode(int flags);
int TNVEDCodeLen();
bool IsTNVEDCodeValid(const QString &code, bool showMsg);
bool CheckTnvedCode(const QString &code, bool showMsg, const QDate &date = QDate());
bool CheckTnvedExists(const QString &code, bool showFormMsg, bool showMissingMsg);

QString GetTnvedDescription(const QString &code);
QString GetRJFullDescription(const QString &code);
QString GetTnvedDescriptionTail(const QString &code, int lines);
QString GetRJDescription(const QString &code);
QString RJUnitsByPartialCode(const QString &code);
QString RJUnits(const QString &code);

// The reference's chooser standing on code; the chosen code, "" when none was chosen.
QString GetTNVEDCode(QWidget *owner, int flag, const QString &code);
// The reference's documents on a code (as long as the reference's codes), to read; nothing without the reference.
void ShowOrderText(const QString &code, QWidget *owner = nullptr);
// What the chooser's answer gives: trimmed, without a final NUL, "" unless it begins with a digit.
QString CleanChooserAnswer(const QString &answer);

// The mode parameter of the reference (1 for a reference older than version 245); setting it checks it back.
int GetRJLParam();
void SetRJLParam(int value);
// Whether the installed reference is more than nine days older than today (its Telmir.REF), with the warning.
bool CheckRJFreshness(bool showMsg);
// The settings' search for the installed product: the folder to use (current when the user keeps it).
QString FindInstalledRJ(const QString &current);

bool ParseRJDate(const QString &text, QDate &date);
QDate GetRJDate();
// Tax rates are not in the program's reference: no group, no rates.
int GetRJCountryGroup(const QString &country, QString &group);
bool LoadTaxesOnDate(const QDate &date);

bool IsCode49(const QString &code);
bool IsCode87(const QString &code);
bool IsCode2716(const QString &code);
bool IsCode8802Or89(const QString &code);

} // namespace mdlRJDeclarations
