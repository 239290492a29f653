#pragma once

#include "foundation/ui/DialogSeam.h"

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// "Описание товара": the description of a commodity code from the commodity
// reference, laid out in the line grid of box 31 (lines of G31_StrLen
// characters, at most G31_StrCount of them and G31_MaxLen characters in all),
// edited by the user and handed back. "OK" gives the edited text, "Отмена"
// and a missing reference give "".
class frmGoodsDescription : public QDialog
{
    Q_OBJECT
public:
    explicit frmGoodsDescription(QWidget *parent = nullptr);
    ~frmGoodsDescription() override;

    bool OK = false;
    qint16 G31_StrCount = 1000;
    qint16 G31_StrLen = 60;
    qint16 G31_MaxLen = 1000;

    // The reference's text for the code shown for editing; the confirmed text, or "".
    QString GoodsDescription(const QString &TnvedCode);
    // The current text laid out in the line grid.
    QString Description() const;
    void SetupTextFormatting(int TextLength, int LineLength);

    using Answerer = DialogSeam::Answerers<frmGoodsDescription>::Answerer;
    static void setAnswerer(Answerer answerer)
    {
        DialogSeam::Answerers<frmGoodsDescription>::install(std::move(answerer));
    }

    QPlainTextEdit *Text1 = nullptr;
    QPushButton *Command1_0 = nullptr;            // "OK"
    QPushButton *frgGoodsDescription_1 = nullptr; // "Отмена"

private:
    QString laidOut(const QString &text) const;

    QString m_code;
    QString m_text;
};
