/*
 * Shows texts in a read-only box and reports the line that held the caret when OK was pressed.
 * ShowMessages fills the form, runs it through DialogSeam and then reads the chosen line and its
 * number, which stay empty and -1 unless OK stored them. A double click in the box takes the same
 * path as OK. Printing leaves the dialog open and sends the wrapped text to the installed printer
 * or, with none, to PagePrinter.
 */
#include "foundation/ui/frmListMessages.h"

#include "foundation/ui/PagePrinter.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/ProgramTitle.h"
#include "foundation/text/StringUtilitiesWrap.h"
#include "foundation/ui/ArrowCursor.h"
#include "foundation/ui/DialogSeam.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

frmListMessages::Printer &installedPrinter()
{
    // Created on first use, so a printer can be installed at any time, even while other static
    // objects are being set up. All forms share it.
    static frmListMessages::Printer printer;
    return printer;
}

} // namespace

frmListMessages::frmListMessages(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmListMessages"));
    setModal(true);
    buildLayout();
}

frmListMessages::~frmListMessages() = default;

void frmListMessages::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<frmListMessages>::install(std::move(answerer));
}

void frmListMessages::setPrinter(Printer printer)
{
    installedPrinter() = std::move(printer);
}

void frmListMessages::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Mouse events of a scrolling text box arrive at its viewport, so a filter on Text1 itself
    // would miss the double click.
    Text1->viewport()->installEventFilter(this);
    layout->addWidget(Text1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdPrint = new QPushButton(QStringLiteral("Печать"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    resize(640, 400);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
}

QString frmListMessages::LineAt(const QString &text, int position)
{
    const qsizetype at = std::clamp<qsizetype>(position, 0, text.size());
    // The search starts one character before the position, so a caret just in front of a line feed
    // still belongs to the line it ends. In "ab\ncd" position 2 gives "ab" and position 3 gives
    // "cd". Position 0 is handled apart, because lastIndexOf takes -1 as the last character.
    const qsizetype start = at == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
    qsizetype end = start;
    while (end < text.size() && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
        ++end;
    return text.mid(start, end - start);
}

void frmListMessages::cmdOK_Click()
{
    const QString text = Text1->toPlainText();
    const int position = std::clamp<int>(Text1->textCursor().position(), 0, int(text.size()));
    m_chosenLine = LineAt(text, position);
    // The line feeds before the caret are counted: in "ab\ncd" position 2 gives 0 and position 3
    // gives 1.
    m_chosenLineNumber = int(text.left(position).count(QLatin1Char('\n')));
    accept();
}

void frmListMessages::cmdPrint_Click()
{
    const QString title = windowTitle();
    // The fallback takes the caption by value, because a print job does not carry the plain
    // caption, only the upper-cased heading.
    const Printer printer = installedPrinter() ? installedPrinter() : Printer([title](const PrintJob &job) {
        return PagePrinter::print(title, job.heading, job.body, job.fontName, job.pointSize);
    });
    PrintJob job;
    job.fontName = Text1->font().family();
    job.pointSize = Text1->font().pointSize();
    job.heading = QLatin1Char('\t') + windowTitle().toUpper() + QStringLiteral("\r\n\r\n");
    bool truncated = false;
    job.body = StringUtilities::WrapTextNoLimits(Text1->toPlainText(), 120, true, false, truncated);
    printer(job);
}

bool frmListMessages::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const bool handled = QDialog::eventFilter(watched, event);
        // The first press of the double click has already moved the caret, so the line under the
        // mouse is the one stored.
        cmdOK_Click();
        return handled;
    }
    return QDialog::eventFilter(watched, event);
}

QString ShowMessages(const QStringList &Messages, bool bShowPrintCommand, const QString &sCaption, int *chosenIndex)
{
    ArrowCursor arrow;
    frmListMessages form;
    form.setWindowTitle(sCaption.isEmpty() ? ProgramTitle() : sCaption);
    // Lines are joined as the program's texts join them; the box shows each on its own line.
    form.Text1->setPlainText(Messages.join(QLatin1Char('\n')));
    form.cmdPrint->setVisible(bShowPrintCommand);
    DialogSeam::Answerers<frmListMessages>::run(form);
    // The form has closed but still exists here, so its stored choice can be read; a null
    // chosenIndex means that the number is not wanted.
    if (chosenIndex)
        *chosenIndex = form.chosenLineNumber();
    return form.chosenLine();
}

void ShowMessage(const QString &sMessage, bool bShowPrintCommand, const QString &sCaption)
{
    ShowMessages(QStringList {sMessage}, bShowPrintCommand, sCaption);
}
