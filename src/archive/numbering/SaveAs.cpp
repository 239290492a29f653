/*
 * Asks for a number and copies the current document under it. Load takes a proposed number from
 * the journal's counter, ShowModal shows the dialog only if there is one, and OK checks the number
 * typed, makes the copy and turns the main window to it. m_copied carries the outcome back to the
 * caller, while NoSaveAs tells only whether a copy was called for.
 */
#include "archive/numbering/SaveAs.h"

#include "archive/numbering/DialogButtons.h"
#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/mdlGoodsSaveAs.h"
#include "documents/session/DocumentHost.h"
#include "foundation/db/Database.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "shell/app/UtilitiesShell.h"
#include "foundation/ui/DialogSeam.h"
#include "shell/commands/DbRetry.h"
#include "shell/databases/ProgramDatabases.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

SaveAs::SaveAs(QWidget *parent)
    : QDialog(parent)
{
    buildLayout();
}

void SaveAs::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<SaveAs>::install(std::move(answerer));
}

void SaveAs::buildLayout()
{
    setObjectName(QStringLiteral("SaveAs"));
    setWindowTitle(QStringLiteral("Сохранить документ под новым номером"));
    auto *layout = new QVBoxLayout(this);
    auto *number = new QHBoxLayout;
    lblNewNDCaption = new QLabel(QStringLiteral("Новый номер"), this);
    lblNewNDCaption->setObjectName(QStringLiteral("lblNewNDCaption"));
    number->addWidget(lblNewNDCaption);
    txtNewND = new QLineEdit(this);
    txtNewND->setObjectName(QStringLiteral("txtNewND"));
    txtNewND->setMinimumWidth(220);
    number->addWidget(txtNewND);
    layout->addLayout(number);
    chkSaveDop = new QCheckBox(QStringLiteral("Сохранить добавочные листы"), this);
    chkSaveDop->setObjectName(QStringLiteral("chkSaveDop"));
    layout->addWidget(chkSaveDop);
    const DialogButtons buttons = AddOkCancelRow(this, layout, [this] { cmdOK_Click(); }, [this] { cmdCancel_Click(); });
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
}

void SaveAs::Load()
{
    m_kind = CurrentDocument::DocId();
    m_newNd.clear();
    // Without an open archive there is no counter to ask; m_newNd stays empty, which sets NoSaveAs
    // below and keeps ShowModal from opening the dialog.
    if (gArchiveDb && gArchiveDb->isOpen())
        m_newNd = mdlArchiveDocNumCounter::GetNewDocND(*gArchiveDb, m_kind);
    else {
        PendingError::set(3420, QStringLiteral("База данных не открыта."));
        ErrorHandle::ShowPendingError();
    }
    NoSaveAs = m_newNd.isEmpty();
    txtNewND->setText(m_newNd);
    // For other kinds the box is hidden but still read on OK; it is created unchecked, so they
    // pass false.
    chkSaveDop->setVisible(IsTransitDeclarationKind(m_kind));
}

bool SaveAs::ShowModal()
{
    // Reset for each run, so closing the dialog with Esc or the window's button, which bypasses
    // cmdCancel_Click, still returns false.
    m_copied = false;
    Load();
    if (NoSaveAs)
        return false;
    DialogSeam::Answerers<SaveAs>::run(*this);
    return m_copied;
}

// Tells whether the number may be used, explaining a refusal to the user. It relies on gArchiveDb
// being open, which holds because ShowModal goes no further without a number from Load.
bool SaveAs::newNumberFree(const QString &nd)
{
    if (nd.isEmpty()) {
        MsgBox(QStringLiteral("Введите новый номер документа."), MessageSeam::Exclamation);
        return false;
    }
    // Three outcomes are kept apart: no value means the query failed, which the lambda reports as
    // a failure to the retry loop; true and false are real answers. The value is read only after
    // the loop has succeeded.
    std::optional<bool> taken;
    if (!RunWithDbRetry([&] { return (taken = mdlArchiveDocNumCounter::NumberTaken(*gArchiveDb, m_kind, nd)).has_value(); }))
        return false;
    if (*taken) {
        MsgBox(QStringLiteral("Номер ") + nd + QStringLiteral(" уже занят существующим документом."),
               MessageSeam::Exclamation);
        return false;
    }
    return true;
}

void SaveAs::cmdOK_Click()
{
    const QString nd = txtNewND->text().trimmed();
    if (!newNumberFree(nd)) {
        // The dialog stays open on a refused number, so the user can correct it in place.
        txtNewND->setFocus();
        return;
    }
    m_newNd = nd;
    const QString saved = mdlGoods::SaveDocumentAs(CurrentDocument::ND(), nd, chkSaveDop->isChecked());
    PendingError::clear();
    // An empty result means no copy was made: the main window then stays on the old document and
    // ShowModal returns false, although the dialog still closes.
    if (!saved.isEmpty()) {
        m_copied = true;
        if (DocumentHost *main = documentHost())
            main->setND(nd);
    }
    NoSaveAs = false;
    accept();
}

void SaveAs::cmdCancel_Click()
{
    NoSaveAs = true;
    reject();
}

bool ShowSaveAsDialog()
{
    SaveAs dialog(Utilities::GetMainForm());
    dialog.Load();
    return dialog.ShowModal();
}
