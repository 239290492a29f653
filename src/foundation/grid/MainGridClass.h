#pragma once

#include "foundation/db/DataControl.h"
#include "foundation/db/Field.h"
#include "foundation/grid/TDBColumn.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

class Database;
class Recordset;
class TDBGrid;
class QWidget;

// The controller between one grid of a form and the form: checks entered
// values against the fields behind the columns, filters keys, turns the
// grid's write failures into the program's messages, keeps a record-number
// column dense, marks row ranges with Shift and Ctrl clicks and runs what
// must not run inside a grid event a moment later (posted messages 1 to 5).
// The form forwards the grid's events to the On... members.
class MainGridClass : public QObject
{
    Q_OBJECT
public:
    enum PostedMessage { MsgClick = 1, MsgRequery = 2, MsgChangeRowNumber = 3, MsgGridUpdate = 4, MsgShowMsgBox = 5 };

    explicit MainGridClass(QObject *parent = nullptr);
    ~MainGridClass() override;

    void Create(TDBGrid *GridControlInit, QWidget *ParentFormInit, DataControl *SourceDataInit,
                Database *PermanentDatabase = nullptr, const QString &PermanentRecordSource = QString());
    void setPermanentDatabase(Database *database) { m_permanentDatabase = database; m_seenRecordset = nullptr; }
    // Checks each edited value against its field before the grid writes it and turns the
    // grid's write failures into the program's messages. editing, when given, says whether
    // values are checked now; symbolsLimit, when given, is the length limit of a column.
    void ConnectValidation(std::function<bool()> editing = {}, std::function<int(int column)> symbolsLimit = {});
    TDBColumn ActiveColumn() const;
    Field ActiveField() const;
    Field ColumnField(int index) const;
    void Destroy();
    bool Refresh(Database &database, const QString &sql);
    // Shows rows read elsewhere (a clone of rows their owner keeps) as if read from sql.
    void Show(Database &database, const QString &sql, std::unique_ptr<Recordset> rows);
    bool UpdateRecord();
    bool Update();
    bool ValidateActiveValue(QString *sMsg = nullptr, int iSymbolsLimit = 0);
    void OnFormResizeZoom(const QList<QWidget *> &Neightbours);
    void OnKeyPressValidate(int &KeyAscii, int iSymbolsLimit = 0);
    void OnBeforeColUpdateValidate(int ColIndex, const QString &OldValue, bool &Cancel, int iSymbolsLimit = 0);
    void OnErrorHandle(int DataError, int &Response);
    void OnClick();
    void OnMouseDown(int Button, int Shift, int X, int Y);
    void OnPostEvent(int MsgId);
    void OnBeforeUpdateChangeRecordNumber(bool &Cancel, int MaxNumberPlus1);
    void OnDataValidateChangeRecordNumber(int Action, int &Save);
    bool PostClick();
    // FindCriteriaOrKeyNamesArray: a QStringList of key field names, or a criterion text.
    bool PostRequery(const QVariant &FindCriteriaOrKeyNamesArray, const QVariant &column = QVariant());
    bool PostChangeRowNumber(const QVariant &OldValue, const QVariant &NewValue, const QVariant &MaxNumberPlus1);
    bool PostGridUpdate();
    bool PostShowMsgBox(const QVariant &MsgBoxId, const QString &Prompt, int Buttons, const QString &Title = QString(),
                        const QString &HelpFile = QString(), int Context = 0);
    void OnBeforeColEdit(int ColIndex, int &KeyAscii, bool &Cancel);
    void OnBeforeUpdateValidate(bool &Cancel);
    void OnKeyDown(int &KeyCode, int &Shift);
    void OnRowColChange(int LastRow, int LastCol);
    void MoveGridCursor(int iMoveToCol, int iMoveToRecord, int vBookmark = -1, int lAbsolutePosition = -1);
    void RefreshControls();

    // The database and base table behind the grid (see GetActualDatabase).
    Database *actualDatabase();
    QString baseTable();
    bool fieldRequired(const Field &field);

    QString RecordNumberFieldName;
    bool IsRowChangeEvent = false;

Q_SIGNALS:
    void PostMsgBoxResult(int MsgBoxResult, const QVariant &MsgBoxId);
    void GetActualDatabase(Database *&ActualDatabase);
    void GetActualDataRecordSource(QString &RecordSource);

private:
    Recordset *recordset() const;
    bool post(int msgId, const QVariantList &arguments);
    void identifyData();
    bool isDateColumn(int column) const;
    bool checkNumber(const Field &field, const TDBColumn &column, int limit, QString &message);
    bool checkText(const Field &field, const TDBColumn &column, int limit, QString &message);
    bool checkDate(const Field &field, const TDBColumn &column, QString &message);
    bool checkBoolean(const Field &field, const TDBColumn &column, QString &message);
    void runRangeMarking();
    void runRequery(const QVariant &keysOrCriteria, const QVariant &column);
    void runChangeRowNumber(const QVariantList &arguments);
    void runShowMsgBox(const QVariantList &arguments);
    QString keyCriteria(const QStringList &names);
    void copyMarks();
    void restoreMarks();

    QPointer<TDBGrid> m_grid;
    QPointer<QWidget> m_form;
    DataControl *m_data = nullptr;
    Database *m_permanentDatabase = nullptr;
    QString m_permanentRecordSource;
    const Recordset *m_seenRecordset = nullptr;
    Database *m_actualDatabase = nullptr;
    QString m_baseTable;
    QHash<int, QVariantList> m_posted;
    bool m_markArmed = false;
    bool m_markToggle = false;
    bool m_markRestore = false;
    int m_markAnchor = -1;
    QList<int> m_savedMarks;
    QList<QMetaObject::Connection> m_validation;
};
