/*
 * Lists the changed boxes of a form and turns the user's answers to a refused save into stay or
 * give up. ConfirmSaveWithInvalidFields puts the text of ChangedBoxesList into its first message.
 */
#include "documents/boxes/InvalidBoxes.h"

#include "foundation/ui/mdlStatusLine.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/FormControls.h"

#include <QLineEdit>
#include <QStringList>

namespace Utilities {

QString ChangedBoxesList(QWidget *form)
{
    QStringList lines;
    for (QWidget *control : FormControls::of(form)) {
        auto *box = qobject_cast<QLineEdit *>(control);
        const QString field = BoundBoxes::column(box);
        if (!box || field.isEmpty() || !BoundBoxes::changed(box))
            continue;
        lines << mdlStatusLine::GetControlHint(form, box, true) + QLatin1Char('(') + field + QLatin1Char(')');
    }
    return lines.join(QStringLiteral(", \r\n"));
}

bool ConfirmSaveWithInvalidFields(QWidget *form, bool askCancel)
{
    const int pressed = MsgBox(QStringLiteral("Невозможно сохранить документ. Проверьте, корректно ли заполнены графы ")
                                   + QStringLiteral("\r\n") + ChangedBoxesList(form),
                               MessageSeam::Critical | MessageSeam::OkCancel);
    bool stay = true;
    // The second question comes only after Cancel. DefaultButton2 makes No the default, and any
    // answer but Yes keeps the user on the form.
    if (askCancel && pressed == MessageSeam::Cancel)
        stay = MsgBox(QStringLiteral("Действительно отменить сохранение?"),
                      MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2)
               != MessageSeam::Yes;
    // Dropped on both outcomes, so a caller must read the pending error before this call.
    PendingError::clear();
    return stay;
}

} // namespace Utilities
