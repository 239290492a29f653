#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

struct DataControl;
class GrafaClass;

// One classifier call on a form: the fields of the descriptor, the values the
// boxes hand to the picker and the writing of the chosen row back into them.
class clsClassif
{
public:
    clsClassif(QWidget *form, QWidget *control);
    ~clsClassif();

    QPointer<QWidget> ActForm;
    QPointer<QWidget> ActControl;
    bool Highlighted = false; // the value replaces the selection of the box

    // Finds the data source named (a data control of the form, a grid, a button);
    // says so when there is none.
    void setObjectName(const QString &name);
    int FillArrFields(const QString &fields);
    void setHiddenFields(const QString &fields) { m_hidden = fields; }
    void setDisabledFields(const QString &fields) { m_disabled = fields; }
    void FillArrValuesFromForm(QStringList &values);
    void FillArrValuesFromParams(QStringList &values, const QStringList &params) const;
    void FromClfResponseToForm();

    const QStringList &fields() const { return m_fields; }

private:
    bool listed(const QString &list, const QString &field) const;
    void writeGridCell(QWidget *grid, const QString &field, const QString &value);
    void writeBox(GrafaClass &finder, const QString &field, const QString &value);
    void writeValue(QWidget *box, int kind, const QString &field, const QString &value);
    GrafaClass finder() const;

    QStringList m_fields;
    QString m_hidden;
    QString m_disabled;
    DataControl *m_dataSource = nullptr;
};

// What a form that answers to another name in the descriptor table implements:
// the Q_INVOKABLE QString clsClassifCaller_CallerName().
namespace mdlClassifCaller {
// The form's CallerName; empty when the form gives none.
QString CallerName(QWidget *form);
}
