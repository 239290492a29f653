#pragma once

#include "foundation/ui/DialogSeam.h"

#include <QDialog>

class QPlainTextEdit;

// The documents of the commodity reference on a code: what the reference says of the code (its
// description, its unit and the days it is valid), to read.
class RJOrderTextForm : public QDialog
{
public:
    RJOrderTextForm(const QString &code, const QString &text, QWidget *owner = nullptr);

    QPlainTextEdit *txtDocuments = nullptr;

    static void Show(const QString &code, const QString &text, QWidget *owner);
    using Answerer = DialogSeam::Answerers<RJOrderTextForm>::Answerer;
    static void setAnswerer(Answerer answerer) { DialogSeam::Answerers<RJOrderTextForm>::install(std::move(answerer)); }
};
