/*
 * Offers a modal choice of three buttons and returns the index of the one pressed. ShowModal first
 * has Load reset the answer and caption the second button, then runs the dialog, whose button
 * handlers store the index.
 */
#include "archive/chooser/ConvertFromForm.h"

#include "documents/kinds/mdlButtonsDocument.h"
#include "foundation/ui/DialogSeam.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

const int kTirKind = 10; // the other journals (9, transit) keep "Из ВТТ"

} // namespace

ConvertFromForm::ConvertFromForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ConvertFromForm"));
    setWindowTitle(QStringLiteral("Конвертировать из Кварнис"));
    auto *layout = new QHBoxLayout(this);
    const QString captions[3] = {QStringLiteral("Из ГТД"), QStringLiteral("Из ВТТ"), QStringLiteral("Отмена")};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(captions[i], this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        layout->addWidget(Command1[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] {
            // Stored before done() closes the dialog; ShowModal returns this index, not the dialog
            // code, which cannot tell button 0 from button 1.
            ReturnedButton = i;
            done(i == 2 ? Rejected : Accepted);
        });
    }
    Command1[0]->setDefault(true);
}

void ConvertFromForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<ConvertFromForm>::install(std::move(answerer));
}

void ConvertFromForm::Load(int MainKind)
{
    // Keeps a press from an earlier run out of the next result.
    ReturnedButton = 2;
    Command1[1]->setText(MainKind == kTirKind ? QStringLiteral("Из TIR") : QStringLiteral("Из ВТТ"));
}

int ConvertFromForm::ShowModal()
{
    Load(mdlButtons::CurrentKind());
    DialogSeam::Answerers<ConvertFromForm>::run(*this);
    return ReturnedButton;
}
