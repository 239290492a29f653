#pragma once

#include <functional>

class QString;

class QWidget;

// What the shared form routines need from the layers above the foundation:
// the user's options and the routines of the scrolling document forms, the
// grids and the classifiers. The program
// fills them in at start-up; tests fill them directly. An empty option reads
// as off; an empty routine skips its step. The options that are plain values
// are in FormOptions.h.
struct FormHooks
{
    std::function<bool()> AlwaysUpCase;
    std::function<bool()> DoWarnUserAboutTableF5;
    std::function<void(bool)> SetDoWarnUserAboutTableF5;

    // A changed box is checked against its classifier.
    std::function<void(QWidget *form, QWidget *control)> CheckByClassif;
    // The classifier picker named by objectName (";;" + parameter name [+ "_" + context id]) over
    // the boxes of form: valuesFromForm hands it their values, returnValues lets it fill them.
    std::function<void(QWidget *form, bool valuesFromForm, bool returnValues, const QString &objectName)>
        CallClassifByName;
    // A document form scrolls by dy pixels (PageUp / PageDown).
    std::function<void(QWidget *form, int dy)> ScrollVerticallyBy;
    // A scaled form lays out its scroll bars again.
    std::function<void(QWidget *form)> LayoutScrollPanes;
    // A grid that has lost the focus shows its add-new row.
    std::function<void(QWidget *grid)> ShowAddNewRow;

    // True when the option is given and on.
    static bool isOn(const std::function<bool()> &option) { return option && option(); }
};

FormHooks &formHooks();
