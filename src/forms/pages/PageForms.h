#pragma once

#include "forms/pages/PageDocForm.h"
#include "forms/pages/PageLayout.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The layout tables of the page forms.
namespace PageForms {
const PageLayout::Page &Pril6Page();
const PageLayout::Page &Tir6Page();
const PageLayout::Page &Pril8Page();
const PageLayout::Page &GtdOutPage();
} // namespace PageForms

// A destination page: what the office of destination found for each goods item beside what was
// declared. "Доставлен" copies the declared values of the current item into the delivered boxes.
class DestinationPageForm : public PageDocForm
{
    Q_OBJECT

public:
    // The button of the frame "Доставлен": the declared values of the goods item into the delivered boxes.
    void cmdDeliveredSame_Click();

protected:
    DestinationPageForm(const QString &name, const QString &caption, const TdFormLayout::Table &page,
                        const char *deliveredFrame);
    void Form_Activate() override;
    // The office boxes: GA3 fills the address of the place of delivery, KODT_OTPR the office's name.
    void customsBoxLeft(QLineEdit *box);
    // The pairs of the declared and the delivered boxes of the form.
    virtual QList<QPair<QString, QString>> deliveredPairs() const = 0;
    QListWidget *List1 = nullptr; // the pop-up list of the choices
    QPushButton *cmdDeliveredSame = nullptr;
};

// Kinds 9 and 14: a transit declaration arriving.
class Pril6Form : public DestinationPageForm
{
    Q_OBJECT

public:
    Pril6Form();
    int DocId() const override;
    void chkOnlyOneGds_Click();

protected:
    void boxLeft(QWidget *box) override;
    QList<QPair<QString, QString>> deliveredPairs() const override;

private:
    void checkDestinationOffice(const QString &deliveryCode);
    bool m_clearingOneGoods = false;
};

// Kind 10: a TIR carnet arriving, with up to three consignees.
class Tir6Form : public DestinationPageForm
{
    Q_OBJECT

public:
    Tir6Form();
    int DocId() const override { return 10; }
    void chkOnlyOneGds_Click(int Index);

protected:
    void boxLeft(QWidget *box) override;
    QList<QPair<QString, QString>> deliveredPairs() const override;
};

// Kind 11 in the older format: the transport kind of all goods in the header (G26).
class Pril8Form : public PageDocForm
{
    Q_OBJECT

public:
    Pril8Form();
    int DocId() const override { return 11; }

protected:
    void afterLoad() override;
    void boxLeft(QWidget *box) override;
};

// Kind 11 from the format version 450 on: the transport kind per goods item (VIDTRANS).
class GTD_OUTForm : public PageDocForm
{
    Q_OBJECT

public:
    GTD_OUTForm();
    int DocId() const override { return 11; }

protected:
    void afterLoad() override;
    void boxLeft(QWidget *box) override;
};
