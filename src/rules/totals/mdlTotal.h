#pragma once

#include <QString>

class QWidget;

// The totals of the goods in the header of a document: the number of items
// (box 5), the gross and net weight (boxes 35 and 38) and the value (box 22,
// "Общая стоимость" of a TIR carnet), overall and, on a TIR carnet, per
// destination office (N_RECEIVER 1 to 3, the header columns ending in R, S, T).
//
// The document form is reached by its members: OnSave (called by name), its
// box finder over its own widgets, IsActivated, DocId, ND and its goods rows
// Data1. Every sum runs as SQL over the goods table of the form's kind, the
// archive number bound; table and column names come from the kind tables and
// the maps below and are checked against the table's columns.

// One kind of total. TotalSum gives NaN when the total cannot be computed
// rightly (a currency group without a rate): the caller writes nothing then.
class clsTotalSpecific
{
public:
    virtual ~clsTotalSpecific() = default;
    // RcvNum 0: all goods of the document; 1 to 3: the goods of that office.
    virtual double TotalSum(qint32 &RcvNum, QWidget *ActForm, QWidget *ActControl) = 0;
    virtual QString NaturalName() const = 0;
};

class clsTotalCount : public clsTotalSpecific
{
public:
    static clsTotalCount &instance();
    double TotalSum(qint32 &RcvNum, QWidget *ActForm, QWidget *ActControl) override;
    QString NaturalName() const override { return QStringLiteral("Общее количество товаров"); }
};

class clsTotalWeight : public clsTotalSpecific
{
public:
    static clsTotalWeight &instance();
    double TotalSum(qint32 &RcvNum, QWidget *ActForm, QWidget *ActControl) override;
    QString NaturalName() const override { return QStringLiteral("Общий вес товаров"); }
};

class clsTotalNetWeight : public clsTotalWeight
{
public:
    static clsTotalNetWeight &instance();
    QString NaturalName() const override { return QStringLiteral("Общий вес нетто товаров"); }
};

// The value column of the box, in US dollars when the goods carry a visible currency box.
class clsTotalCost : public clsTotalSpecific
{
public:
    static clsTotalCost &instance();
    double TotalSum(qint32 &RcvNum, QWidget *ActForm, QWidget *ActControl) override;
    QString NaturalName() const override { return QStringLiteral("Общая стоимость товаров"); }
};

namespace mdlEditAuto {

// The goods column summed for a total box ("" for the count boxes and any other).
QString SummandField(const QString &field);
// The header total column of a box for an office letter (suffix "" for the grand total).
QString TotalFieldName(const QString &field, const QString &suffix);
// 1 "R", 2 "S", 3 "T", else "".
QString ReceiverSuffix(int rcvNum);
// 1 to 3 for the office columns of boxes 5, 35 and 22, else 0.
int ReceiverOfTotalField(const QString &field);
// The one-item check box of an office: Onlyonegds (0 and 1), Onlyonegd2, Onlyonegd3, else "".
QString OnlyOneGdsBoxName(int rcvNum);

// The form shows a visible box bound to N_RECEIVER (a TIR carnet with destination offices).
bool TotalIsRelToReceiver(QWidget *form);
// The office of the goods row the form stands on, 0 when none is given.
qint16 ReceiverNumberFromForm(QWidget *form);
// "1", "2", "3" give 1 to 3; anything else is said to the user and gives 0.
qint16 ReceiverNumber(const QString &text);

} // namespace mdlEditAuto

namespace mdlTotal {

// G05, G35_NTF and G222: the grand total through the offices written, true; any other box false.
bool AutoTotalReceivers(QWidget *form, QWidget *control, double &total);
// The grand total of one total object, written into control (NaN when not computed; nothing written).
double TotalWithReceivers(clsTotalSpecific &total, QWidget *form, QWidget *control);
// The total of one office (0: all goods) written into the office's column box; with the office's
// one-item box set nothing is computed and the box's own number is the result.
double TotalForReceiver(clsTotalSpecific &total, qint32 rcvNum, QWidget *form, QWidget *control);
// The total object of a header column, or null.
clsTotalSpecific *TotalForField(const QString &field);
QString TotalNaturalName(const QString &field);
// The SQL condition of an office's goods; "" for all goods.
QString ReceiverCondition(int rcvNum);
// "… не вычисляется." for a total of an office declared as one item.
void ShowTotalNotComputed(const QString &name, int rcvNum);

} // namespace mdlTotal
