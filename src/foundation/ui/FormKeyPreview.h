#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

// The key preview of a form: every key pressed in one of the form's controls
// first goes to the shared key handlers (mdlFormUtilities::FormKeyDownHandler,
// then FormKeyPressHandler); a key they swallow never reaches the control.
// The filter belongs to the form and ends with it.
class FormKeyPreview : public QObject
{
    Q_OBJECT
public:
    // Document forms pass scrollForm (PageUp / PageDown scroll them).
    static FormKeyPreview *install(QWidget *form, bool scrollForm = false);

    // The Windows key code of a key the shared handlers act on (0 for others).
    static int keyCodeOf(const QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FormKeyPreview(QWidget *form, bool scrollForm);
    bool belongsToForm(QObject *watched) const;
    bool handleKey(QKeyEvent *event);

    QPointer<QWidget> m_form;
    bool m_scrollForm = false;
};
