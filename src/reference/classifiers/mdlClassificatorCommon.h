#pragma once

#include "reference/classifiers/ClfDescriptor.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Database;
class Recordset;
class QWidget;

// The values handed to the picker of the current call, one per field of the
// descriptor's ClfFields (element 0 is the first field), or none.
extern QStringList gClfValues;
// The row chosen in the last call; a new call starts it empty.
extern ClfResponse gClfResponse;

// The classifier call: which classifier belongs to the focused box (the
// descriptor rows of CLASSIF_QEN in the system database), the values of the
// boxes handed to the picker, the picker itself (DispatchClassif) and the
// chosen row written back into the boxes.
namespace mdlClassificatorCommon {

// Flags of a call.
enum CallFlag { ViewOnly = 1, ValuesFromForm = 2, ReturnValues = 4, IntoSelection = 8 };

// The descriptor tables, opened once by the main window's load.
void OpenClassifDescriptors();
void CloseClassifDescriptors();
bool DescriptorsReady();
// The names of the two tables ("CLASSIF_QEN", "CLASSIF_QEN_JOINS").
QString DescriptorTable();
QString JoinsTable();

// F4 "Классификатор" of the editing forms: the classifier of the active box.
int CallClassif();
int CallClassifByName(bool valuesFromForm, bool returnValues, const QString &spec, const QStringList &params = {});
int CallClassifByDescr(bool valuesFromForm, bool returnValues, const ClfDescriptor &descriptor,
                       const QStringList &params = {});
// spec: "form;object;field", each non-empty part replacing the one taken from the active box.
int FindAndCallClassif(int flags, const QString &spec, const QStringList &params = {});
int OpenClassif(int flags, const ClfDescriptor &descriptor, const QStringList &params = {});
// The same for a given form and the control that calls (a dialog's button).
int FindAndCallClassifOn(QWidget *form, QWidget *control, int flags, const QString &spec,
                         const QStringList &params = {});
int OpenClassifOn(QWidget *form, QWidget *control, int flags, const ClfDescriptor &descriptor,
                  const QStringList &params = {});
// The box a classifier call of form starts from: the focused widget, or the form's own focus when the
// focus is in another window.
QWidget *FocusedControlOf(QWidget *form);

// Choosers without a form: values[i] gets the chosen row's value of the i-th name of fields.
int SelectClassifValues(const QString &formCaption, Database *db, const QString &sql, const QString &fields,
                        const QString &footerField, int visFieldsCount, QStringList &values);
int SelectClassifValuesAlt(const QString &formCaption, const QString &caption, const QString &altCaption, Database *db,
                           const QString &sql, const QString &altSql, const QString &fields,
                           const QString &footerField, int visFieldsCount, QStringList &values);

// F8: a stored constant of the firms database pasted into the active box.
void InsertConstant();

// The database a descriptor's statement runs on: the caller's own, one of the
// program's open databases, or a file of the data folders opened here.
class ClfDatabase
{
public:
    Database *get() const { return m_db; }
    Database *operator->() const { return m_db; }
    explicit operator bool() const { return m_db != nullptr; }
    void use(Database *db) { m_db = db; }
    void own(std::unique_ptr<Database> db);
    void close();
    ~ClfDatabase();

private:
    Database *m_db = nullptr;
    std::unique_ptr<Database> m_owned;
};
bool OpenClassifDatabase(ClfDatabase &db, const ClfDescriptor &descriptor);
// The file a descriptor's AltDbName stands for: only a database of the program's
// data folders (its folders ignored); empty when there is none.
QString ResolveAltDbName(const QString &altDbName);

// The descriptor search: criteria is built when it comes in empty and kept for a findNext.
bool FindClassifDescriptor(const ClfContext &context, bool findNext, QString &criteria);
void BuildClassifContext(ClfContext &context, bool fromForm, const QString &spec, QWidget *form, QWidget *control);
// The descriptor of the row the search stands on.
void LoadClassifDescriptor(ClfDescriptor &descriptor, const QString &objectName);
inline void LoadClfDescriptor(ClfDescriptor &descriptor, const QString &objectName)
{
    LoadClassifDescriptor(descriptor, objectName);
}
void LoadClassifJoins(int id, ClfDescriptor &descriptor, bool keep);
// The row the search stands on: its ID.
int CurrentDescriptorId();
QString CurrentDescriptorObjectName();

// The browser's settings of a classifier and its choice between the two statements.
QString ClassifRegistryKey(const QString &browserCaption);
bool ReadClassifSqlIndex(const QString &key);
void SaveClassifSqlIndex(const QString &key, bool useAlt);

// Warehouse licences: the store database and only the licences still valid.
void ApplyStoresFilter(QString &sql, QString &altSql, QString &altDbName);
// "NLIC" followed by its letter "PR_PER", placed before "TELEFS".
void AppendLicenceLetter();

// The name a form is looked up under: its CallerName, else its own name, upper-cased.
QString GetClassifCallerName(QWidget *form);

// The dispatcher: the picker of the descriptor's body; true when a row was chosen (in gClfResponse).
bool DispatchClassif(const ClfDescriptor &descriptor, bool viewOnly);

// The classifier's rows with [WP], [ND], [InitialText] and [ActDate] bound.
bool OpenClfRecords(std::unique_ptr<Recordset> &records, Database &db, const QString &body,
                    const QString &initialText);
// The body with the four system names turned into bound parameters, and their values.
QString BindClfParameters(const QString &body, const QString &initialText, QVariantList &values);
// True when the control's value is in its classifier; otherwise (unless quiet) says so.
bool CheckByClassif(QWidget *form, QWidget *control, bool quiet);
// The form's values that its enriched classifiers lack are added to them.
void AutoEnrichClassif(QWidget *form, QWidget *control);

// The pickers that other subsystems provide.
struct FirmPickRequest
{
    int MainMode = 0;        // 0 Russian firms, 1 foreign firms, 2 individuals
    quint8 ModeOptions = 0;  // role filters
    QString FirmName;
    QString OKPO;
    QString INN;
    bool ModeDontGiveAChoice = false;
};
// The firms kind and role filters of a firm pseudo-classifier for the call's
// values and the current document's transit direction.
FirmPickRequest FirmRequestFor(const ClfDescriptor &descriptor, const QStringList &values, const QString &direction);

} // namespace mdlClassificatorCommon
