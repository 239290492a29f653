#pragma once

#include "reference/currency/ValutaClass.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

class Database;
class Recordset;

// Rates of the currencies: look-ups, conversions, letter codes and short
// names, the rate archive VALUTA shared by the workplaces, and the list of
// the workplace (VAL_LOCAL) kept filled and current.
namespace mdlValuta {

// One rate passing between the tables and the loaders.
struct RateRecord
{
    QString Code;
    QString Abr;
    int Kol = 0;
    double Okurs = 0;
    QDate Data;
};
void ClearRateRecord(RateRecord &record);

// One rate read from a file; NumCode 0 marks an unused entry.
struct XmlRateRecord
{
    QString Name;
    int NumCode = 0;
    double Okurs = 1;
    double Nominal = 1;
    QDate Data;
    QString CharCode;
};
const int kRateTableSize = 150;
using RateTable = QVector<XmlRateRecord>;
bool XmlRecordToRateRecord(const XmlRateRecord &from, RateRecord &to);

// The three currencies held in memory: the US dollar, the euro, the open document's currency.
ValutaClass &gValutaUSD();
ValutaClass &gValutaEURO();
ValutaClass &gValutaDoc();
// The euro's cached texts, filled by RefreshEuro.
extern QString gEuroCode;
extern QString gEuroName;
extern QString gEuroAbr;
// The date of the rates last read from a file.
extern QDate gCoursesDate;

void RefreshCurrencies();
void RefreshEuro();

// --- rates at the current list and on a date ---
double GetValutaCoeff(const QString &code);
double GetValutaCours(const QString &code);
int GetValutaZa(const QString &code);
struct CourseOnDate
{
    double rate = 0;
    double nominal = 0;
    double coeff = 0;
};
bool FindCourseOnDate(const QString &code, const QDate &date, bool ask, CourseOnDate *found = nullptr);
double GetCourseOnDate(const QString &code, const QDate &date, bool ask);
double GetNominalRateOnDate(const QString &code, const QDate &date, bool ask);
bool AskForCourse(const QString &code, const QDate &date, const QString &purpose, CourseOnDate &answer);
double AskForCurrencyCoeff(const QString &code, const QDate &date, const QString &purpose);

// --- dates of rates ---
QDate CourseWindowStart(const QDate &date);  // Sunday and Monday: the Saturday before
QDate BulletinDate(const QDate &date);       // Saturday to Monday: the Friday before
QDate LastDayOfPrevMonth(const QDate &date);

// --- conversion and texts ---
double ConvertValuta(double sum, const QString &fromCode, const QString &toCode, double &fromCoeff,
                     double &toCoeff, int digits, const QString &dateText);
QString GetValutaAbr(const QString &code, bool rusRub, bool shortName, bool noCached);
QString GetValutaShortName(const QString &code);
QString GetCodeByAbr(const QString &abr);
double GetCourseByAbr(const QString &abr, QString &code);
struct ValutaInfo
{
    QString KRNAIM;
    QString ABR;
    QString KOL;
};
ValutaInfo GetValutaInfo(const QString &code);
QString FormatCourseText(const QString &abr, double rate, double nominal, bool withCode);
QString GetCourseText(const ValutaClass &currency);
QString GetCoursesInfoText();

// --- the archive and the workplace's list ---
bool CheckCoursesOnDate(const QDate &date, const QString &code = QString());
void AddNewValuta(bool reset = false);
bool CheckValutaOnWorkPlace();
void CorrectRubCurrentDate(const QDate &date);
bool ChangeWorkPlaceInValuta(const QString &otherWorkPlace);
QString CurrencyListSql();
// Adds or corrects one archive row: one statement on the unique (KOD, DATA) index.
bool WriteRateToArchive(Database *db, const RateRecord &record);
// Writes one rate into VALUTA of another database: its row of the code and date corrected, else added.
bool CurrencyToValutaDatabase(Database *db, const RateRecord &record);
// The workplace's list in NPP order (CurrencyListSql) on the firms database.
bool OpenCurrencyList(std::unique_ptr<Recordset> &list);
// Writes the rates into the archive in one transaction; the number written or corrected, -1 on failure.
int WriteRatesToArchive(const QVector<RateRecord> &records);
bool SaveCoursesToArchive();
// The rates of a date become the workplace's current rates.
bool ReadCurrencyCourses(const QDate &date, bool ask, const QString &prompt = QString(), bool showDone = false);
// The archive's dates, latest first.
QList<QDate> ArchiveDates();
bool ArchiveHasDate(const QDate &date);
void DelCurrency(const QString &code);
bool MonthlyCoursesLoaded(const QDate &date);

// --- rate files ---
QString ShortRateFileName(const QDate &date, bool exact);
QString RateFileName(const QDate &date, bool exact);
QDate RateFileDate(const QString &path);
// The currency-name table of the bulletins (VALUTA.BIN), read once a run.
struct ValutaBinEntry
{
    int Code = 0;
    QString Name;
    QString Text1;
    QString Text2;
    QString Text3;
};
bool LoadValutaBin();
const QVector<ValutaBinEntry> &ValutaBinEntries();
QVector<ValutaBinEntry> ParseValutaBin(const QByteArray &bytes);
// The largest nominal and rate a rate file may give, and the largest rate file: a daily
// list or a bulletin is a few kilobytes, anything beyond is not a rate file.
inline constexpr double kMostNominal = 1'000'000;
inline constexpr double kMostRate = 1'000'000;
inline constexpr qint64 kMostRateFileSize = 1024 * 1024;
// A rate that may be written: finite, above 0 and not beyond kMostRate.
bool IsSaneRate(double rate);
// A plain positive decimal as rate files write it: digits with at most one "," or "." among
// or after them, blanks around it aside, above 0 and not beyond most; nothing otherwise.
std::optional<double> PlainPositiveDecimal(const QString &text, double most);
// The bytes of a rate file; nothing when it is missing, or, with the reason shown, when it
// is too large for a rate file or is a web page.
std::optional<QByteArray> ReadRateFileBytes(const QString &path);
// Tells what is wrong with the rate file as a whole ("повреждён ...").
void TellRateFileFault(const QString &path, const QString &fault);
// Tells of the entries of a rate file left out for a bad code, nominal or rate, or that the
// file held no rate at all; nothing when count rates were read and none was left out.
void TellRefusedRates(const QString &path, int count, const QStringList &refused);
void ForgetValutaBin(); // the next reading loads the file again
QString ValutaBinPath();
int LoadCbrXml(const QString &path, RateTable &table);
// Reads one rate file: the central bank's XML or a bulletin.
int ReadRatesFromTextFile(const QString &path, RateTable &table);
// Reads the given file (or those the user picks) and writes the rates into the archive; the number of rates read.
int ReadValutaFromFile(const QString &path, const QDate &requiredDate);
// ReadValutaFromFile, then the rates of gCoursesDate become the current ones.
bool LoadCoursesFromFile(const QString &path = QString(), const QDate &requiredDate = QDate());

// Whether a single file dated fileDate may stand for the required date: only across days without a bulletin.
QDate RedatedRateDate(const QDate &fileDate, const QDate &requiredDate);

} // namespace mdlValuta
