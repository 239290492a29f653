/*
 * Asks for a currency's code, name and letter code and writes them into the current workplace's
 * rows of VAL_LOCAL. The classifier button can fill the boxes beforehand; the OK handler then
 * checks them, looks for the code in the list, and either renames the existing row after a
 * question or appends a new one. The chosen code and the success flag stay in public members,
 * which ShowAddValuta copies out once the dialog has run.
 */
#include "reference/currency/frmAddValuta.h"
#include "foundation/ui/BoundBoxes.h"

#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/currency/CurrencyDb.h"
#include "reference/currency/mdlValuta.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/Clock.h"
#include "foundation/ui/DialogSeam.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The field names bound here are KOD, FNAIM and BUK, by which the classifier finds the boxes, and
// not the VAL_LOCAL columns KRNAIM and ABR. Renaming one breaks the filling, not the saving.
QLineEdit *box(QWidget *parent, const char *name, const char *field)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    BoundBoxes::bind(edit, QLatin1String(field));
    return edit;
}

} // namespace

void frmAddValuta::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<frmAddValuta>::install(std::move(answerer));
}

frmAddValuta::frmAddValuta(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddValuta"));
    setWindowTitle(QStringLiteral("Добавить валюту"));
    txtCode = box(this, "txtCode", "KOD");
    // This is just the upper limit; a shorter code is refused in cmdOK_Click.
    txtCode->setMaxLength(3);
    txtName = box(this, "txtName", "FNAIM");
    txtABR = box(this, "txtABR", "BUK");
    txtABR->setMaxLength(3);
    cmdClassif = new QPushButton(QStringLiteral("Из классификатора"), this);
    cmdClassif->setObjectName(QStringLiteral("cmdClassif"));
    cmdOK = new QPushButton(QStringLiteral("ОК"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Код"), txtCode);
    form->addRow(QStringLiteral("Наименование валюты"), txtName);
    form->addRow(QStringLiteral("Аббревиатура"), txtABR);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdClassif);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddValuta::cmdOK_Click);
    connect(cmdClassif, &QPushButton::clicked, this, &frmAddValuta::cmdClassif_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmAddValuta::cmdClassif_Click()
{
    // The classifier of the dialog's currency boxes fills them by their data fields.
    if (!mdlClassificatorCommon::FindAndCallClassifOn(this, cmdClassif,
                                                      mdlClassificatorCommon::ValuesFromForm
                                                          | mdlClassificatorCommon::ReturnValues,
                                                      QStringLiteral(";;CURRENCY")))
        return;
    // The letter code is looked up again from the code box and replaces what the classifier left
    // there. With the three flags false the rouble comes back as RUB, and a code that is not three
    // characters long empties the box.
    txtABR->setText(mdlValuta::GetValutaAbr(txtCode->text(), false, false, false));
}

void frmAddValuta::cmdOK_Click()
{
    // The lengths are checked after trimming, so "84 " counts as two characters and is refused.
    const QString code = txtCode->text().trimmed();
    const QString name = txtName->text().trimmed();
    const QString abr = txtABR->text().trimmed();
    // The first failing check wins, in the order of the boxes, and a null pointer means that the
    // three values passed.
    const char *warning = code.size() != 3 ? "Укажите код валюты."
        : name.isEmpty()                   ? "Укажите наименование валюты."
        : abr.size() != 3                  ? "Укажите аббревиатуру валюты."
                                           : nullptr;
    if (warning) {
        MsgBox(QString::fromUtf8(warning), MessageSeam::Exclamation);
        return;
    }
    Database *db = CurrencyDb::firms();
    const QString wp = CurrencyDb::workPlace();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = true;
    // The same code at another workplace does not count, so it can be added here as a new row.
    if (CurrencyDb::scalar(db, QStringLiteral("SELECT 1 FROM VAL_LOCAL WHERE WorkPlace = ? AND KOD = ?"), {wp, code})
            .isValid()) {
        // After a No the update is skipped and ok stays true, so the dialog still closes as
        // confirmed with the existing code.
        if (MsgBox(QStringLiteral("Изменить наименование и аббревиатуры валюты с кодом '") + code + QStringLiteral("' ?"),
                   MessageSeam::YesNo | MessageSeam::Question)
            == MessageSeam::Yes)
            ok = CurrencyDb::run(db, QStringLiteral("UPDATE VAL_LOCAL SET KRNAIM = ?, ABR = ? WHERE WorkPlace = ? AND KOD = ?"),
                                 {name, abr, wp, code});
    } else {
        hide();
        // A new currency goes one place after the highest NPP, leaving rows numbered 999999 out of
        // the search: with 1, 2, 7 and 999999 it gets 8. An empty list starts at 1.
        const QVariant last = CurrencyDb::scalar(
            db, QStringLiteral("SELECT NPP FROM VAL_LOCAL WHERE WorkPlace = ? AND NPP <> 999999 ORDER BY NPP DESC LIMIT 1"),
            {wp});
        const int position = last.isValid() ? last.toInt() + 1 : 1;
        // No rate is asked for here, so the row starts with a rate of 1 for 1 unit under today's
        // date.
        ok = CurrencyDb::run(db, QStringLiteral("INSERT INTO VAL_LOCAL (WorkPlace, KOD, KRNAIM, ABR, NPP, KOL, OKURS, DATA) "
                                                "VALUES (?, ?, ?, ?, ?, 1, 1, ?)"),
                             {wp, code, name, abr, position, Clock::today()});
    }
    QApplication::restoreOverrideCursor();
    if (!ok) {
        ErrorHandle::ShowPendingError(QStringLiteral("AddCurrency"));
        show();
        return;
    }
    // The results are set before accept, since ShowAddValuta reads them as soon as the dialog has
    // run.
    sCode = code;
    OK = true;
    accept();
}

namespace mdlValuta {

// The code argument is overwritten after a cancel too, then with the empty sCode, so the caller
// must test the result before using it.
bool ShowAddValuta(QString &code)
{
    frmAddValuta dialog;
    DialogSeam::Answerers<frmAddValuta>::run(dialog);
    code = dialog.sCode;
    return dialog.OK;
}

} // namespace mdlValuta
