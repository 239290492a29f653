#pragma once

class QString;
class QWidget;

// The classifiers as the shared form routines of the foundation reach them:
// the reference data, above the foundation, implements it and registers it at
// start-up. Without one a box is not checked and no classifier is offered.
class ClassifierCalls
{
public:
    virtual ~ClassifierCalls() = default;

    // A changed box of form is checked against its classifier.
    virtual void checkBox(QWidget *form, QWidget *control) = 0;
    // The classifier picker named by objectName (";;" + parameter name [+ "_" + context id]) over
    // the boxes of form: valuesFromForm hands it their values, returnValues lets it fill them.
    virtual void callByName(QWidget *form, bool valuesFromForm, bool returnValues, const QString &objectName) = 0;
};

// The registered classifiers, null while there are none.
ClassifierCalls *classifierCalls();
void setClassifierCalls(ClassifierCalls *calls);
