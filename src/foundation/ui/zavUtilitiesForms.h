#pragma once

#include <QList>
#include <QString>

class QWidget;

// Loaded forms and their placement. The loaded forms are the program's
// top-level windows and the document windows inside the main window's MDI
// area; a form's Name is its objectName (its class name when that is empty).
// The children of the main window are the document windows.
namespace zavUtilities {

enum CenterMode { CenterBoth = 0, CenterHorizontally = 1, CenterVertically = 2 };

QList<QWidget *> LoadedForms();
QString FormName(const QWidget *form);
bool IsMdiChild(const QWidget *form);

QWidget *FirstVisibleMdiChild();
bool IsMdiChildOpen();
// Name compared without regard to letter case.
QWidget *FindLoadedForm(const QString &formName);
// The first form of exactly that name decides; false when there is none.
bool IsFormLoadedVisible(const QString &formName);

// Centres a form that is not a document window in the desktop's work area.
void CenterForm(QWidget *form, int mode = CenterBoth);
// Centres a document window in the inner area of parent.
void CenterInParent(QWidget *form, QWidget *parent, int mode = CenterBoth);
// Brings a maximised form to normal, moves and sizes it to its own inner
// rectangle, then gives it back its window state; nothing for a minimised one.
void ResetFormToScale(QWidget *form);

} // namespace zavUtilities
