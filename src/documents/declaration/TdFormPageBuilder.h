#pragma once

#include <QHash>
#include <QList>
#include <QString>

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
};

Page Build(QWidget *frame1, DataControl *header, DataControl *goods);

} // namespace TdFormPageBuilder
