#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

class Recordset;
class QWidget;

// What the totals use of a document form and of the archive.
namespace TotalsAccess {

// The form's kind and archive number (its DocId and ND, else the current document's).
int kindOf(QWidget *form);
QString numberOf(QWidget *form);
// The form's OnSave, called by name.
void save(QWidget *form);
bool isActivated(QWidget *form);
// The goods rows of the form (Data1), null when it has none.
Recordset *goodsRows(QWidget *form);
// The first visible text box bound to the field, null when none.
QWidget *visibleBox(QWidget *form, const QString &field);
// The number in the first box of the field; 0 when empty or none.
double boxNumber(QWidget *form, const QString &field);
// Writes a number into the first visible box of the field in the workstation's format.
void writeNumber(QWidget *form, const QString &field, double value);

// The goods table of the kind, "" when the archive has none.
QString goodsTable(int kind);
bool hasColumn(const QString &table, const QString &column);

// The one number of "SELECT <aggregate> FROM <table> WHERE ND = ? [AND condition]"; none on a failure
// (reported with place). Names are the caller's checked ones; the number is bound.
std::optional<double> aggregate(const QString &aggregate, const QString &table, const QString &nd,
                                const QString &condition, const QString &place);

// One currency group of a value total.
struct Group
{
    QString code; // a numeric or a letter code; "" for roubles
    double sum = 0;
};
// The part of one office (1 to 3: N_RECEIVER 2 and 3, the rest 1) of one query grouped by office and
// currency (none: groups of code ""): the aggregate per currency group (a currency may come in several
// groups, one per office number that counts for office 1). The rows of the query are
// kept while the archive is unchanged, so the three offices of a grand total read the goods once.
bool officeGroups(const QString &aggregate, const QString &table, const QString &currency, const QString &nd,
                  const QString &condition, int office, const QString &place, QList<Group> &groups);
// The sums of the value column over the document's goods with a value (not Null, not 0), grouped by
// the currency column (one group of code "" without one); false on a failure (reported with place).
bool costGroups(const QString &table, const QString &value, const QString &currency, const QString &nd,
                const QString &condition, const QString &place, QList<Group> &groups);
// The groups' sum converted into the target currency at the rates of the date: each group times its
// coefficient divided by the target's. A group (or the target) without a rate is named in the warning
// "Расчет общей стоимости: не найден курс валюты …"; then there is no result, unless only the target's
// rate is missing and fallbackTargetCoeff is positive, which then takes its place.
std::optional<double> convertGroups(const QList<Group> &groups, const QString &target, const QDate &date,
                                    double fallbackTargetCoeff = 0);
// The US dollar's code: the global currency object's, else the one of the currency settings.
QString usdCode();
// The declaration date of box G542 (today when empty or no date).
QDate declarationDate(QWidget *form);
// Numbers differ less than their text would show.
bool sameNumber(double a, double b);

} // namespace TotalsAccess
