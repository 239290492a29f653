/*
 * Lets the user edit a commodity description in a modal dialog and returns it wrapped to a grid of
 * fixed-width lines. SetupTextFormatting has to run before GoodsDescription when the default grid
 * doesn't fit. GoodsDescription fetches and wraps the text and runs the dialog; the button
 * handlers leave the outcome in OK and m_text, from which the result is wrapped again, since
 * editing can break the grid.
 */
#include "forms/boxes/frmGoodsDescription.h"

#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/text/StringUtilitiesWrap.h"
#include "reference/commodity/mdlRJDeclarations.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmGoodsDescription::frmGoodsDescription(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGoodsDescription"));
    setWindowTitle(QStringLiteral("Описание товара"));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // the lines as the box prints them
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Command1_0 = new QPushButton(QStringLiteral("OK"), this);
    Command1_0->setObjectName(QStringLiteral("Command1_0"));
    Command1_0->setDefault(true);
    frgGoodsDescription_1 = new QPushButton(QStringLiteral("Отмена"), this);
    frgGoodsDescription_1->setObjectName(QStringLiteral("frgGoodsDescription_1"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1_0);
    buttons->addWidget(frgGoodsDescription_1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text1, 1);
    layout->addLayout(buttons);
    resize(560, 360);
    connect(Command1_0, &QPushButton::clicked, this, [this] {
        OK = true;
        // The editor separates lines with a bare LF; m_text holds CR LF, the reverse of the
        // replacement made when the editor is filled.
        m_text = Text1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        accept();
    });
    connect(frgGoodsDescription_1, &QPushButton::clicked, this, [this] {
        OK = false;
        m_text.clear();
        reject();
    });
    // Takes one override cursor off the stack, so a wait cursor set by the caller doesn't stay
    // over the dialog.
    QApplication::restoreOverrideCursor();
    zavUtilitiesDB::FreeDbLocks();
}

frmGoodsDescription::~frmGoodsDescription() { zavUtilitiesDB::FreeDbLocks(); }

void frmGoodsDescription::SetupTextFormatting(int TextLength, int LineLength)
{
    // A zero or negative line length keeps the previous grid and avoids dividing by zero.
    if (LineLength <= 0)
        return;
    // Only whole lines count: 1000 characters in lines of 60 give 16 lines.
    G31_StrCount = qint16(TextLength / LineLength);
    G31_StrLen = qint16(LineLength);
    G31_MaxLen = qint16(TextLength);
}

QString frmGoodsDescription::laidOut(const QString &text) const
{
    bool truncated = false;
    return StringUtilities::WrapTextToLines(text, G31_StrCount, G31_StrLen, G31_MaxLen, true, true, truncated);
}

QString frmGoodsDescription::Description() const { return laidOut(m_text); }

QString frmGoodsDescription::GoodsDescription(const QString &TnvedCode)
{
    // Reset on each call, so that closing with Esc, which runs neither button handler, gives ""
    // and not an earlier answer.
    OK = false;
    m_code = TnvedCode;
    m_text.clear();
    if (TnvedCode.isEmpty() || !mdlRJDeclarations::RJAvailable(true))
        return QString();
    QString text = mdlRJDeclarations::GetRJDescription(TnvedCode);
    if (text.isEmpty())
        text = mdlRJDeclarations::GetTnvedDescription(TnvedCode);
    Text1->setPlainText(laidOut(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    DialogSeam::Answerers<frmGoodsDescription>::run(*this);
    return OK ? Description() : QString();
}
