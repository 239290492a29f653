#include "documents/kinds/clsTdFormFormSetter.h"

#include "documents/kinds/DocumentForms.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QCoreApplication>
#include <QWidget>

clsTdFormFormSetter::clsTdFormFormSetter() { setActiveSetting(0); }

// A form can only go while the application object lives; after it, at the very end, it is left to the end
// of the process (what it used, made after this object, is gone before this object goes).
clsTdFormFormSetter::~clsTdFormFormSetter()
{
    if (QCoreApplication::instance())
        release();
}

void clsTdFormFormSetter::setActiveSetting(qint32 setting)
{
    m_setting = setting == 1 ? 1 : 0;
    const QString name = m_setting == 1 ? QStringLiteral("TdForm2011") : QStringLiteral("TdFormGeneral");
    if (m_formName == name)
        return;
    release();
    m_formName = name;
}

QWidget *clsTdFormFormSetter::form()
{
    if (m_form)
        return m_form.data();
    m_form = DocumentForms::Create(m_formName);
    // A form never placed in a window goes while the application still exists,
    // not with this object at the very end of the program.
    if (m_form && QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, m_form.data(),
                         [this] { release(); });
    return m_form.data();
}

clsTdFormFormSetter &clsTdFormFormSetter::instance()
{
    static clsTdFormFormSetter setter;
    // The program's setter follows the settings' choice, which the settings dialog writes.
    setter.setActiveSetting(Utilities::GetActiveTdForm());
    return setter;
}

void clsTdFormFormSetter::release()
{
    // A form shown in the main window belongs to it; only a form never placed anywhere is ours.
    // After the application has gone no widget may be deleted: the end of the program takes it.
    if (m_form && !m_form->parent() && !m_form->isVisible() && QCoreApplication::instance())
        delete m_form.data();
    m_form.clear();
}
