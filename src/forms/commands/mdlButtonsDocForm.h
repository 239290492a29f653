#pragma once

#include <QList>
#include <QString>

class QLineEdit;
class QMdiSubWindow;
class QWidget;

namespace mdlButtons {

// --- the shared handlers of the page forms ---
//
// A page form (TIR carnet, destination and export pages) hands its load,
// activation, refresh, save, unload and resize to these. They reach the form
// by member name: the properties IsLoaded, IsActivated, LoadError, Grafa and
// ND, the invokable OnSave, DataRefresh, DocId, CreateWndProcClasses and
// DestroyWndProcClasses, and its data controls "DataMain" (the header row)
// and "Data" (the goods rows) as views of the document's session.
//
// Viewing writes nothing: the modification date, the "1" of boxes G05 and
// G32 and the first goods item are written with the user's first change.

// The document of the current kind and number shown; LoadError when its header row is missing.
void LoadDocForm(QWidget *Form);
// The box visibility of the kind, on the first activation only.
void ActivateDocForm(QWidget *Form);
// The header and goods rows read again through the session and shown.
void RefreshDocForm(QWidget *Form);
// The changed boxes handed to the session, which writes them in one transaction;
// a refused transaction is offered again (Retry). False when it was given up:
// the boxes keep what was typed and the archive holds nothing of it.
bool SaveDocForm(QWidget *Form);
// Saves (unless LoadError), offers the form's values to the directories and frees this document's lock.
void UnloadDocForm(QWidget *Form);
void RelayoutDocForm(QWidget *Form);

// --- steps the declaration form takes as well ---

// Scroll bars, the window procedures of the form's controls, the length of its date boxes.
void PrepareDocForm(QWidget *form);
// The century of every date box by the program's one rule; a changed box keeps its mark.
void FixDateBoxYears(const QList<QLineEdit *> &boxes);
// The firms of the document to the firms directory (when the option asks for it) and
// the new values of the boxes to the classifiers that take them.
void OfferFormValues(QWidget *form);
// The document window activated; the box the user was in keeps the focus.
void FocusDocForm(QWidget *form, QMdiSubWindow *window);
// Frees the lock of the document nd: through the session while it holds that document.
void FreeDocumentLock(const QString &nd);

// The property where a page form keeps the text of INN_DRIVER its leaving rule last accepted.
inline constexpr const char *InnDriverMemoProperty = "InnDriverMemo";

} // namespace mdlButtons
