#include "printing/pages/PagesForm.h"

PagesForm::PagesForm(QWidget *parent) : QDialog(parent) {}
PagesForm::~PagesForm() = default;

QString PagesForm::ask(short, const QString &) { return QString(); }
