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

// The rows the cells are bound to: the header, the goods row (cells marked goods) and, for the
// cells inside a group named here or inside a group nested in it, that group's rows.
struct Sources
{
    DataControl *header = nullptr;
    DataControl *goods = nullptr;
    QHash<QString, DataControl *> groups; // by the group's objectName
};
// The same with groups of their own rows. Groups nest: a group's holder may be a group listed before it.
Page Build(QWidget *frame1, const Sources &sources, const TdFormLayout::Table &table);

// A picture pair: the groups array_0 and array_1 at one place, one set shown at a time.
// Shows array_<set> and hides the other; false when the page has no such pair.
bool ShowPictureSet(const Page &page, const QString &array, int set);

// After the page was scaled to the user's step: a caption whose grown type
// does not quite fit its grown place is set smaller, as when it was built.
void FitCaptions(const QList<QWidget *> &captions);

} // namespace TdFormPageBuilder
