#pragma once

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

// Small makers of the calculator windows' controls.
namespace CalcWidgets {

// "tSumma" and 1 give "tSumma_1", the name of a control of an indexed set.
QString indexed(const char *name, int index);
QLineEdit *lineEdit(QWidget *parent, const QString &name);
// A button that Enter does not press by default.
QPushButton *button(QWidget *parent, const QString &caption, const QString &name);

} // namespace CalcWidgets
