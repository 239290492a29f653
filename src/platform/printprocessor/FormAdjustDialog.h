#pragma once

#include "platform/printprocessor/FormFile.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;

// Moves a form's pages and fields in steps of 0.5 mm and sets the fields' font size.
namespace FormAdjust {

inline constexpr double kStep = 0.5;

// Steps may be negative. False when the page or field does not exist.
bool movePage(FormFile &form, const QString &page, int stepsRight, int stepsDown);
bool moveField(FormFile &form, const QString &page, const QString &field, int stepsRight, int stepsDown);
bool setFontSize(FormFile &form, const QString &page, const QString &field, double points);

} // namespace FormAdjust

class FormAdjustDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FormAdjustDialog(FormFile &form, QWidget *parent = nullptr);
    // True when the user saved the adjusted form.
    static bool run(FormFile &form);

private:
    void showPage();
    void showField();
    void move(int right, int down);

    FormFile &m_form;
    QComboBox *m_page;
    QListWidget *m_fields;
    QDoubleSpinBox *m_size;
    QLabel *m_place;
};
