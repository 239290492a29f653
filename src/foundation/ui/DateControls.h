#pragma once

struct DataControl;
class QWidget;

// The date boxes of a form: found by their names or by the date fields they
// are bound to, and kept in the date mask's length.
namespace DateUtilities {

// A control named "TDATE" or "LDATE" (any case; an element "tDate_3" of a
// control array counts by its name "tDate"), or a text box bound to a date
// field of its data control's open recordset.
bool IsDateControl(const QWidget *ctrl);

// Before this year the form showed the dates of the 2000s with two-digit years.
inline constexpr int TwoDigitYearsThreshold = 2000;
// Every bound date box and label of the form shows the first date that the
// current records of the data controls hold in its field (the data controls
// its boxes are bound to, or only dataControl): a date of the 1900s whose
// two-digit year belongs to the 2000s by CenturyOfTwoDigitYear is shown in
// the 2000s, a box of MaxLength 8 getting 10 first; other dates stay as shown.
void FixTwoDigitYears(QWidget *form, const DataControl *dataControl = nullptr);
void ClearEmptyDateControls(QWidget *form);
// One date box or label showing the empty mask is emptied.
void ClearEmptyDateControl(QWidget *ctrl);
void SetDateControlsMaxLength(QWidget *form);

} // namespace DateUtilities
