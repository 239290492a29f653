/*
 * Creates the controls of the calculator windows under a given parent and sets their object names,
 * by which they can be found later.
 */
#include "reference/currency/CalcWidgets.h"

#include <QLineEdit>
#include <QPushButton>

namespace CalcWidgets {

QString indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

QLineEdit *lineEdit(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

QPushButton *button(QWidget *parent, const QString &caption, const QString &name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Qt makes push buttons inside a dialog auto-default unless told otherwise.
    b->setAutoDefault(false);
    return b;
}

} // namespace CalcWidgets
