#pragma once

#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

// The closing row of the small numbering dialogs: "OK" (the default button,
// named cmdOK) and "Отмена" (cmdCancel), right-aligned.
struct DialogButtons
{
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};
DialogButtons AddOkCancelRow(QWidget *dialog, QBoxLayout *layout, const std::function<void()> &onOk,
                             const std::function<void()> &onCancel);
