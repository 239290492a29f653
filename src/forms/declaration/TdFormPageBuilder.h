#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "forms/declaration/TdFormLayout.h"

struct DataControl;
class QWidget;

// Makes the page of the transit declaration form from its layout table:
// the parts in Frame1 at their designed places, the groups, the boxes bound
// to the header (DataMain) or the goods row (Data1), the labels, the check
// boxes and the grids. Every named control is also kept by its name.
namespace TdFormPageBuilder {

struct Page
{
    QList<QWidget *> parts;             // picFormPart(i), in the order of the table
    QHash<QString, QWidget *> controls; // by objectName
    QList<QWidget *> captions;          // labels and check boxes with a caption of the blank
    // The controls that show a column, with their column and rows, for the form's binder.
    struct Binding
    {
        QWidget *control = nullptr;
        DataControl *data = nullptr;
        QString column;
    };
    QList<Binding> bindings;
};

// The page of the edition the table describes.
Page Build(QWidget *frame1, DataControl *header, DataControl *goods, const TdFormLayout::Table &table);

// After the page was scaled to the user's step: a caption whose grown type
// does not quite fit its grown place is set smaller, as when it was built.
void FitCaptions(const QList<QWidget *> &captions);

} // namespace TdFormPageBuilder
