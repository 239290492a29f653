#pragma once

#include <QString>

class clsFormExtTextBoxes;
struct DataControl;

// What the classifier call asks of a document form it fills from a classifier
// row: the data controls the rows name ("DataMain", "Data1") and the text boxes
// the form's box class keeps. A document form implements it beside QWidget.
class DocumentFormData
{
public:
    virtual ~DocumentFormData() = default;
    // Null when the form has no data control of that name (compared without case).
    virtual DataControl *dataControlNamed(const QString &name) = 0;
    // The name of one of the form's data controls, or "".
    virtual QString nameOfDataControl(const DataControl *data) const = 0;
    virtual clsFormExtTextBoxes *boxClassTextBoxes() = 0;
};
