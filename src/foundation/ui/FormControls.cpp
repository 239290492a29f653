/*
 * Finds a form's controls by walking its widgets at every depth, so those nested in inner
 * containers count too.
 */
#include "foundation/ui/FormControls.h"

#include <QWidget>

namespace FormControls {

// Needs a non-null widget; the callers here check the form instead.
bool isControl(const QWidget *w)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

QList<QWidget *> of(const QWidget *form)
{
    QList<QWidget *> controls;
    if (!form)
        return controls;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (isControl(w))
            controls.append(w);
    }
    return controls;
}

QWidget *find(const QWidget *form, const QString &name)
{
    if (!form || name.isEmpty())
        return nullptr;
    // Goes on past a match that isControl refuses; with several controls of one name the first
    // wins.
    for (QWidget *w : form->findChildren<QWidget *>(name)) {
        if (isControl(w))
            return w;
    }
    return nullptr;
}

} // namespace FormControls
