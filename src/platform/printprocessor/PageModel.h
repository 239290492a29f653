#pragma once

#include "platform/printprocessor/FormFile.h"

#include <QString>
#include <QVector>

// One filled sheet of a run, as it is drawn: every place in millimetres from
// the sheet's top left corner, the page's adjustment already applied.
struct PrintedField
{
    QString name;
    QRectF rect;
    FormText style;
    int lines = 1;
    double step = 0;
    QString text;
};

struct PrintedPage
{
    QString formPage;
    QSizeF size;
    QPointF offset;
    bool blank = false;
    QVector<BlankItem> blankItems; // in the form's own places; drawn moved by offset
    QVector<PrintedField> fields;

    const PrintedField *field(const QString &name) const
    {
        for (const PrintedField &f : fields)
            if (f.name == name)
                return &f;
        return nullptr;
    }
    PrintedField *field(const QString &name) { return const_cast<PrintedField *>(std::as_const(*this).field(name)); }
};
