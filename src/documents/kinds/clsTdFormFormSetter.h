#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// The edition of the transit declaration form in use and its one instance:
// 0 the general full edition TdFormGeneral, 1 the simplified 2011 edition
// TdForm2011. The instance is made when it is first asked for (form()) and
// made fresh after the edition changes; it is neither loaded nor shown here.
class clsTdFormFormSetter
{
public:
    clsTdFormFormSetter();
    ~clsTdFormFormSetter();
    clsTdFormFormSetter(const clsTdFormFormSetter &) = delete;
    clsTdFormFormSetter &operator=(const clsTdFormFormSetter &) = delete;

    // The instance made so far, or null.
    QWidget *FormObject() const { return m_form.data(); }
    // The instance of the edition in use, made now when there is none.
    QWidget *form();
    QString FormObjectName() const { return m_formName; }
    qint32 ActiveSetting() const { return m_setting; }
    // Any value but 1 is taken as 0.
    void setActiveSetting(qint32 setting);

    // The program's one setter, made at its first use, on the edition the settings name.
    static clsTdFormFormSetter &instance();

private:
    void release();

    qint32 m_setting = 0;
    QString m_formName;
    QPointer<QWidget> m_form;
};
