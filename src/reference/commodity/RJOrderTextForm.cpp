/*
 * Shows the reference's text on a commodity code in a read-only window; the static Show builds the
 * form on the stack and hands it to DialogSeam to run.
 */
#include "reference/commodity/RJOrderTextForm.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

RJOrderTextForm::RJOrderTextForm(const QString &code, const QString &text, QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("RJOrderTextForm"));
    setWindowTitle(QStringLiteral("Документы ТН ВЭД: ") + code);
    txtDocuments = new QPlainTextEdit(text);
    txtDocuments->setReadOnly(true);
    auto *buttons = new QDialogButtonBox;
    // The reject role makes the box emit rejected on a press, and the connection below turns that
    // into closing the dialog.
    buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtDocuments);
    layout->addWidget(buttons);
    resize(560, 360);
}

void RJOrderTextForm::Show(const QString &code, const QString &text, QWidget *owner)
{
    RJOrderTextForm form(code, text, owner);
    DialogSeam::Answerers<RJOrderTextForm>::run(form);
}
