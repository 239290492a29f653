/*
 * Builds the OK and Cancel row shared by the numbering dialogs and hands both buttons back, so
 * each dialog can keep them as members.
 */
#include "archive/numbering/DialogButtons.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

DialogButtons AddOkCancelRow(QWidget *dialog, QBoxLayout *layout, const std::function<void()> &onOk,
                             const std::function<void()> &onCancel)
{
    DialogButtons buttons;
    auto *row = new QHBoxLayout;
    row->addStretch();
    buttons.ok = new QPushButton(QStringLiteral("OK"), dialog);
    buttons.ok->setObjectName(QStringLiteral("cmdOK"));
    buttons.ok->setDefault(true);
    // The dialog is the connection's context object: the callback is disconnected when the dialog
    // dies, so a captured this is not used afterwards.
    QObject::connect(buttons.ok, &QPushButton::clicked, dialog, onOk);
    row->addWidget(buttons.ok);
    buttons.cancel = new QPushButton(QStringLiteral("Отмена"), dialog);
    buttons.cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Buttons in a QDialog are auto-default, so a focused Cancel would take over Enter; switched
    // off, Enter stays with OK.
    buttons.cancel->setAutoDefault(false);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, onCancel);
    row->addWidget(buttons.cancel);
    layout->addLayout(row);
    return buttons;
}
