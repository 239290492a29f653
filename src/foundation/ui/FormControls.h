#pragma once

#include <QList>
#include <QString>

class QWidget;

// The controls of a form: every named widget below it, in creation order.
// Qt's own inner parts (names beginning "qt_", or no name at all) are not
// controls of the form.
namespace FormControls {

QList<QWidget *> of(const QWidget *form);
// A named widget that is no inner part of Qt.
bool isControl(const QWidget *w);

// The control of that name (exact), or nullptr.
QWidget *find(const QWidget *form, const QString &name);

} // namespace FormControls
