/*
 * Sits between a form's grid and the recordset in its DataControl: checks and normalises cell
 * text, filters keys, words write errors, commits rows, renumbers records and marks row ranges.
 * Create must come first, since the methods that work on the grid return early without it. Work
 * that must wait until a grid event is over is stored by post() under its message id and run by
 * OnPostEvent when the grid delivers that id. The database and base table are worked out by
 * identifyData and kept until the recordset changes. Failures of the data layer travel through
 * PendingError, which is either shown or cleared here.
 */
#include "foundation/grid/MainGridClass.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridCommit.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesNumbers.h"
#include "foundation/text/zavUtilitiesStrings.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <cmath>

namespace {

// A range test on the type codes: ValidateActiveValue and the key filter ask it before they look
// for Date, so it relies on the codes from Byte to Double being numeric ones.
bool isNumberType(int type)
{
    return type >= DbTypes::Byte && type <= DbTypes::Double;
}

// Signed range of a whole-number field of size bytes.
bool fitsWhole(double value, int bytes)
{
    // Two bytes give 2^15 = 32768, so -32768 to 32767 pass; 32768 or 1.5 does not.
    const double half = std::ldexp(1.0, 8 * bytes - 1);
    return value == std::trunc(value) && value >= -half && value <= half - 1;
}

// Tests the range only, per field type. A Byte field takes 255 and refuses 256; the default case,
// which covers Double, refuses just infinity and NaN.
bool fitsType(double value, int type)
{
    switch (type) {
    case DbTypes::Byte: return value >= 0 && value <= 255;
    case DbTypes::Integer: return value >= -32768 && value <= 32767;
    case DbTypes::Long: return value >= -2147483648.0 && value <= 2147483647.0;
    case DbTypes::Single: return std::fabs(value) <= 3.402823466e38;
    default: return std::isfinite(value);
    }
}

QString withCaption(const QString &text, const TDBColumn &column)
{
    return text + QStringLiteral(" '") + column.Caption() + QStringLiteral("'!");
}

// What follows the first "FROM ": a bracketed name, or the text up to a blank or ";".
QString tableAfterFrom(const QString &sql)
{
    // The search ignores case and takes the first match, so with a join the first table named
    // counts as the base table.
    const int from = int(sql.indexOf(QLatin1String("FROM "), 0, Qt::CaseInsensitive));
    if (from < 0)
        return QString();
    const QString rest = sql.mid(from + 5).trimmed();
    if (rest.startsWith(QLatin1Char('['))) {
        const int close = int(rest.indexOf(QLatin1Char(']')));
        // For "[My Table] WHERE" the closing bracket is at 9, and mid(1, 8) gives "My Table",
        // blank included. Without a closing bracket the whole remainder is taken.
        return close < 0 ? rest.mid(1) : rest.mid(1, close - 1);
    }
    int end = int(rest.indexOf(QLatin1Char(' ')));
    if (end < 0)
        end = int(rest.indexOf(QLatin1Char(';')));
    return end < 0 ? rest : rest.left(end);
}

// The cell editor while one is open, else the grid: what the date box routines work on.
QWidget *cellControl(TDBGrid *grid, int column)
{
    // An open editor holds text the grid has not taken over yet, so it goes before the grid.
    if (QLineEdit *editor = grid->editorIn(column))
        return editor;
    return grid;
}

} // namespace

MainGridClass::MainGridClass(QObject *parent) : QObject(parent) {}

MainGridClass::~MainGridClass()
{
    // Only lets go of the pointers; the grid, the form and the DataControl are not deleted here.
    Destroy();
}

// Stores the pointers without taking ownership. Grid and form are QPointers and turn null when
// those widgets die, but SourceDataInit is a plain pointer and must stay alive until Destroy.
// Resetting m_seenRecordset makes the next identifyData start afresh.
void MainGridClass::Create(TDBGrid *GridControlInit, QWidget *ParentFormInit, DataControl *SourceDataInit,
                           Database *PermanentDatabase, const QString &PermanentRecordSource)
{
    m_grid = GridControlInit;
    m_form = ParentFormInit;
    m_data = SourceDataInit;
    m_permanentDatabase = PermanentDatabase;
    m_permanentRecordSource = PermanentRecordSource;
    m_seenRecordset = nullptr;
}

void MainGridClass::Destroy()
{
    m_grid = nullptr;
    m_form = nullptr;
    m_data = nullptr;
    m_savedMarks.clear();
    // A message still under way then finds no arguments, and OnPostEvent ignores it.
    m_posted.clear();
}

// Gives a recordset only while it is open, so callers need one null test to cover a missing
// DataControl, a missing recordset and a closed one.
Recordset *MainGridClass::recordset() const
{
    return m_data && m_data->recordset && m_data->recordset->isOpen() ? m_data->recordset.get() : nullptr;
}

TDBColumn MainGridClass::ActiveColumn() const
{
    return m_grid ? m_grid->Columns(m_grid->Col()) : TDBColumn();
}

Field MainGridClass::ActiveField() const
{
    return m_grid ? ColumnField(m_grid->Col()) : Field();
}

// An invalid Field stands for every case without a usable column: no grid, no open recordset, an
// unbound column or a name the recordset lacks. Callers test isValid(); ValidateActiveValue
// refuses the edit then, while the key filter lets the key through.
Field MainGridClass::ColumnField(int index) const
{
    Recordset *rs = recordset();
    if (!m_grid || !rs)
        return Field();
    const QString name = m_grid->Columns(index).DataField();
    if (name.isEmpty() || !rs->hasField(name))
        return Field();
    return Field(*rs, name);
}

// --- The data behind the grid ---

void MainGridClass::identifyData()
{
    // The recordset pointer is the cache key and is only compared. Without a recordset nothing is
    // cached and each call looks again.
    Recordset *rs = recordset();
    if (rs == m_seenRecordset && m_seenRecordset)
        return;
    // Marked before the lookup, so an empty result is kept too: if the database is closed now,
    // m_baseTable stays empty until the recordset changes or m_seenRecordset is reset.
    m_seenRecordset = rs;
    m_baseTable.clear();
    QString source;
    // The database comes from the first that has one: the permanent one, a receiver of
    // GetActualDatabase, then the DataControl. Only in the last case is the DataControl's record
    // source used as well.
    m_actualDatabase = m_permanentDatabase;
    if (!m_actualDatabase) {
        Q_EMIT GetActualDatabase(m_actualDatabase);
        if (!m_actualDatabase && m_data) {
            m_actualDatabase = m_data->database;
            source = m_data->recordSource.toUpper();
        }
    }
    if (source.isEmpty()) {
        // Next in line is the permanent record source, then the recordset's own source, which a
        // receiver of GetActualDataRecordSource may replace through the reference.
        source = m_permanentRecordSource;
        if (source.isEmpty() && rs) {
            source = rs->source();
            Q_EMIT GetActualDataRecordSource(source);
        }
    }
    Database *db = m_actualDatabase;
    if (!db || !db->isOpen())
        return;
    QString table;
    // The source may be SQL text, the name of a stored query or a table name. For a query its SQL
    // is fetched and line breaks become blanks first, because tableAfterFrom ends a name at a
    // blank and looks for "FROM " with one.
    if (source.contains(QLatin1String("SELECT"), Qt::CaseInsensitive))
        table = tableAfterFrom(source);
    else if (db->queryExists(source))
        table = tableAfterFrom(StringUtilities::LineBreaksToBlanks(db->querySql(source).toUpper(), false));
    else
        table = source;
    // Only a name the database confirms is kept, so a wrongly cut name ends as "no base table" and
    // not as a failing lookup later.
    if (!table.isEmpty() && db->tableExists(table))
        m_baseTable = table;
}

Database *MainGridClass::actualDatabase()
{
    identifyData();
    return m_actualDatabase;
}

QString MainGridClass::baseTable()
{
    identifyData();
    return m_baseTable;
}

// Starts from what the recordset says about the field and lets the base table's column of the same
// name override it. Without a known base table, or without such a column in it, the recordset's
// answer stands. An invalid field counts as not required.
bool MainGridClass::fieldRequired(const Field &field)
{
    if (!field.isValid())
        return false;
    bool required = field.recordset()->fieldInfo(field.index()).required;
    const QString table = baseTable();
    if (!table.isEmpty() && m_actualDatabase)
        for (const DbTypes::FieldInfo &column : m_actualDatabase->columns(table))
            if (column.name.compare(field.name(), Qt::CaseInsensitive) == 0)
                required = column.required;
    return required;
}

// --- Checking the current cell ---

bool MainGridClass::checkNumber(const Field &field, const TDBColumn &column, int limit, QString &message)
{
    QString text = column.Text();
    if (text.isEmpty()) {
        if (!fieldRequired(field))
            return true;
        message = withCaption(QStringLiteral("Необходимо заполнить"), column);
        return false;
    }
    const QString normal = mdlDecimalInString::NormaliseDecimal(text);
    if (normal != text) {
        column.setText(normal);
        text = normal;
    }
    double value = 0;
    const auto read = mdlDecimalInString::ReadNumericText(text, &value);
    QString failure;
    // "300" in a Byte field reads as a number but fails fitsType, so it gets the "too large"
    // message, the same as text that overflows while being read. Text over the limit shares the
    // "must be a number" message.
    if (read == mdlDecimalInString::NumericText::Overflow
        || (read == mdlDecimalInString::NumericText::Number && !fitsType(value, field.type())))
        failure = QStringLiteral("Недопустимо большое число в поле");
    else if (read == mdlDecimalInString::NumericText::None || (limit > 0 && text.trimmed().size() > limit))
        failure = QStringLiteral("Должно быть число в поле");
    if (failure.isEmpty())
        return true;
    message = withCaption(failure, column);
    return false;
}

bool MainGridClass::checkText(const Field &field, const TDBColumn &column, int limit, QString &message)
{
    const QString text = column.Text();
    if (!text.isEmpty()) {
        // The caller's limit replaces the field size, even if it is larger; 0 from both means no
        // length check.
        const int max = limit > 0 ? limit : field.size();
        if (max > 0 && text.size() > max) {
            message = withCaption(QStringLiteral("Слишком длинный текст"), column);
            return false;
        }
        return true;
    }
    // The databases here take empty texts in every text column (no zero-length ban).
    if (!fieldRequired(field))
        return true;
    message = withCaption(QStringLiteral("Необходимо заполнить"), column);
    return false;
}

bool MainGridClass::checkDate(const Field &field, const TDBColumn &column, QString &message)
{
    const QString text = column.Text();
    // The dots with blanks are the mask of an unfilled date box, so such text counts as empty and
    // passes if the field is not required.
    const bool empty = text.trimmed().isEmpty() || text == QLatin1String("  .  .    ");
    if (empty ? !fieldRequired(field) : DateUtilities::IsValidDateVariant(text)) {
        if (!empty)
            column.setText(DateUtilities::DateVariantToText(text));
        return true;
    }
    message = QStringLiteral("Неверная дата в поле '") + column.Caption() + QStringLiteral("' !");
    return false;
}

bool MainGridClass::checkBoolean(const Field &field, const TDBColumn &column, QString &message)
{
    QString text = column.Text();
    // Any text at all is accepted and turned into "Да" or "Нет" by TextToBoolean; only an empty
    // required field is refused.
    if (text.isEmpty() ? !fieldRequired(field) : true) {
        if (!text.isEmpty())
            column.setText(zavUtilities::TextToBoolean(text) ? QStringLiteral("Да") : QStringLiteral("Нет"));
        return true;
    }
    message = QStringLiteral("Неверное значение в логическом поле '") + column.Caption() + QStringLiteral("'!");
    return false;
}

// Picks the check by the type of the field behind the current column. Types without a branch pass
// unchecked. The checks may rewrite the cell text, so this is more than a query. sMsg may be null;
// on success it is emptied, so an old message does not linger.
bool MainGridClass::ValidateActiveValue(QString *sMsg, int iSymbolsLimit)
{
    QString message;
    const Field field = ActiveField();
    const TDBColumn column = ActiveColumn();
    bool ok = true;
    if (!field.isValid()) {
        message = QStringLiteral("Нельзя изменить это значение.");
        ok = false;
    } else if (isNumberType(field.type())) {
        ok = checkNumber(field, column, iSymbolsLimit, message);
    } else if (field.type() == DbTypes::Text) {
        ok = checkText(field, column, iSymbolsLimit, message);
    } else if (field.type() == DbTypes::Date) {
        ok = checkDate(field, column, message);
    } else if (field.type() == DbTypes::Boolean) {
        ok = checkBoolean(field, column, message);
    }
    if (sMsg)
        *sMsg = ok ? QString() : message;
    return ok;
}

// Checks the active column, not the index it is given, so it must be called while the cell being
// written is still the current one.
void MainGridClass::OnBeforeColUpdateValidate(int, const QString &, bool &Cancel, int iSymbolsLimit)
{
    QString message;
    if (ValidateActiveValue(&message, iSymbolsLimit))
        return;
    MsgBox(message, MessageSeam::Exclamation);
    Cancel = true;
}

// --- Key filter ---

void MainGridClass::ConnectValidation(std::function<bool()> editing, std::function<int(int column)> symbolsLimit)
{
    // Dropping the earlier connections first keeps a second call from checking each value and
    // showing each message twice.
    for (const QMetaObject::Connection &c : std::as_const(m_validation))
        disconnect(c);
    m_validation.clear();
    // Without a grid nothing is connected, so Create has to run before this.
    if (!m_grid)
        return;
    m_validation << connect(m_grid, &TDBGrid::BeforeColUpdate, this,
            [this, editing, symbolsLimit](int column, const QString &old, bool &cancel) {
                // With no editing function values are always checked; with no symbolsLimit the
                // limit is 0, which leaves the length of texts to the field size.
                if (!editing || editing())
                    OnBeforeColUpdateValidate(column, old, cancel, symbolsLimit ? symbolsLimit(column) : 0);
            });
    m_validation << connect(m_grid, &TDBGrid::Error, this, &MainGridClass::OnErrorHandle);
}

// Refuses a key by setting KeyAscii to 0 and beeping. Keys are left alone if the column has no
// field, and field types without a branch here are not filtered.
void MainGridClass::OnKeyPressValidate(int &KeyAscii, int iSymbolsLimit)
{
    const Field field = ActiveField();
    if (!m_grid || !field.isValid() || KeyAscii == 0)
        return;
    const TDBColumn column = ActiveColumn();
    const QString text = column.Text();
    // The length left once the typed key has replaced the selection: in a full cell of 10
    // characters with 3 selected it is 7, so the key fits.
    const int remaining = int(text.size()) - m_grid->SelLength();
    const int type = field.type();
    int limit = iSymbolsLimit > 0 ? iSymbolsLimit : 0;
    bool refused = false;
    if (type == DbTypes::Text) {
        if (limit == 0)
            limit = field.size();
        refused = KeyAscii > 31 && limit > 0 && remaining >= limit;
    } else if (isNumberType(type)) {
        // Control keys (Backspace) always pass, so a full cell can still be shortened.
        refused = !zavUtilities::IsNumericKey(KeyAscii) || (KeyAscii > 31 && limit > 0 && remaining >= limit);
        // For Integer and Long the whole text is built as it would read after the key and then
        // tested, because a digit can be numeric and still push the value out of range.
        if (!refused && KeyAscii > 31 && (type == DbTypes::Integer || type == DbTypes::Long)) {
            QString typed = text;
            // Without an open editor there is no caret to go by, so the key is taken as added at
            // the end.
            const int at = m_grid->EditActive() ? m_grid->SelStart() : int(text.size());
            typed.replace(at, m_grid->SelLength(), QChar(KeyAscii));
            double value = 0;
            // A lone "-" is not a number yet but has to pass, or no negative value could be typed;
            // value stays 0 and so passes fitsWhole.
            const bool sign = typed == QLatin1String("-");
            const bool number = sign
                || mdlDecimalInString::ReadNumericText(mdlDecimalInString::NormaliseDecimal(typed), &value)
                    == mdlDecimalInString::NumericText::Number;
            refused = !number || !fitsWhole(value, DbTypes::numberSize(type));
        }
    } else if (type == DbTypes::Date) {
        DateUtilities::DateBoxKeyPress(cellControl(m_grid, m_grid->Col()), KeyAscii);
    }
    if (refused) {
        KeyAscii = 0;
        QApplication::beep();
    }
}

// --- Date columns ---

bool MainGridClass::isDateColumn(int column) const
{
    // OnRowColChange passes the grid's last column straight in, so an index outside the grid must
    // end here as "not a date".
    if (!m_grid || column < 0 || column >= m_grid->ColumnCount())
        return false;
    const Field field = ColumnField(column);
    return field.isValid() && field.type() == DbTypes::Date;
}

void MainGridClass::OnBeforeColEdit(int ColIndex, int &, bool &)
{
    if (isDateColumn(ColIndex))
        DateUtilities::DateBoxLostFocus(cellControl(m_grid, ColIndex));
}

void MainGridClass::OnKeyDown(int &KeyCode, int &Shift)
{
    if (m_grid && isDateColumn(m_grid->Col()))
        DateUtilities::DateBoxKeyDown(cellControl(m_grid, m_grid->Col()), KeyCode, Shift);
}

void MainGridClass::OnBeforeUpdateValidate(bool &)
{
    if (m_grid && isDateColumn(m_grid->Col()))
        DateUtilities::ValidateDateBox(cellControl(m_grid, m_grid->Col()), ActiveColumn().Caption());
}

void MainGridClass::OnRowColChange(int LastRow, int LastCol)
{
    if (!m_grid)
        return;
    // Only a move between columns of the same row is handled here. The cell left is no longer the
    // active one, so its row and column are passed to the model explicitly.
    if (isDateColumn(LastCol) && m_grid->Row() == LastRow && LastCol != m_grid->Col()) {
        // The column left is checked through a box holding its text.
        GridRecordModel *model = m_grid->recordModel();
        QLineEdit box(model->cellText(LastRow, LastCol));
        DateUtilities::ValidateDateBox(&box, m_grid->Columns(LastCol).Caption());
        // Writes only if the check changed the text, so merely passing through a date cell does
        // not mark it as edited.
        if (box.text() != model->cellText(LastRow, LastCol))
            model->setCellText(LastRow, LastCol, box.text());
    }
    if (isDateColumn(m_grid->Col()) && m_grid->DataChanged())
        DateUtilities::DateBoxLostFocus(cellControl(m_grid, m_grid->Col()));
}

// --- Write failures ---

void MainGridClass::OnErrorHandle(int DataError, int &Response)
{
    // Lower case makes the comparisons below independent of case, so their patterns must be lower
    // case too.
    const QString text = m_grid ? m_grid->ErrorText().toLower() : QString();
    QString message;
    if (text.contains(QLatin1String("data type conversion error")) || text.contains(QStringLiteral("преобразования типа"))
        || text.contains(QLatin1String("item not found")) || DataError == 16389) {
        // Tries the commit once more and reports only if that fails as well.
        if (!mdlGrid::CommitGridRow(m_grid, m_data, false))
            message = QStringLiteral("Неправильно заполнена или не должна быть пустой одна из клеток строки");
    } else if (text.contains(QLatin1String("data too long")) || text.contains(QLatin1String("field is too small"))
               || text.contains(QStringLiteral("не помещается в поле"))) {
        // A refusal to delete several rows matches none of these branches and stays without a
        // message.
        message = QStringLiteral("Слишком большое значение в одном из полей редактируемой записи");
    } else if (!text.contains(QLatin1String("cannot delete multiple rows"))) {
        message = QStringLiteral("Ошибка при сохранении данных:\n\n") + text;
    }
    if (!message.isEmpty())
        MsgBox(message, MessageSeam::Exclamation);
    Response = 0;
    if (m_grid)
        m_grid->setFocus();
}

// --- Commits ---

bool MainGridClass::UpdateRecord()
{
    if (!m_grid || !m_grid->DataChanged())
        return true;
    Recordset *rs = recordset();
    // Read before the commit, since a successful commit ends the adding of the row and the test
    // below needs the state before it.
    const bool adding = m_grid->AddNewMode() != 0;
    const bool ok = mdlGrid::CommitGridRow(m_grid, m_data, false);
    if (ok && adding && rs && rs->lastModified() >= 0) {
        // After adding, the recordset is put on the new record and the grid follows, so both agree
        // on the current row.
        rs->setBookmark(rs->lastModified());
        m_grid->followRecordset();
    }
    return ok;
}

// Works as UpdateRecord does, but passes true as the last argument of CommitGridRow.
bool MainGridClass::Update()
{
    if (!m_grid || !m_grid->DataChanged())
        return true;
    Recordset *rs = recordset();
    const bool adding = m_grid->AddNewMode() != 0;
    const bool ok = mdlGrid::CommitGridRow(m_grid, m_data, true);
    if (ok && adding && rs && rs->lastModified() >= 0) {
        rs->setBookmark(rs->lastModified());
        m_grid->followRecordset();
    }
    return ok;
}

void MainGridClass::RefreshControls()
{
    Recordset *rs = recordset();
    if (!m_grid || !rs || rs->lastModified() < 0)
        return;
    // Failing to reach the last modified record is tolerated: the grid stays where it is and the
    // pending error is cleared.
    if (rs->setBookmark(rs->lastModified()))
        m_grid->followRecordset();
    PendingError::clear();
}

bool MainGridClass::Refresh(Database &database, const QString &sql)
{
    if (!m_grid || !m_data)
        return false;
    m_grid->setEditActive(false);
    // The edited row is committed before the query runs, so that the fresh rows can already
    // contain it.
    UpdateRecord();
    std::unique_ptr<Recordset> fresh;
    const bool ok = zavUtilitiesDB::OpenRecordsetSafe(database, fresh, sql, QStringLiteral("Refresh"));
    // Shown whether or not the opening succeeded, so the grid never keeps rows of the previous
    // sql; the result tells the caller which it was.
    Show(database, sql, std::move(fresh));
    return ok;
}

void MainGridClass::Show(Database &database, const QString &sql, std::unique_ptr<Recordset> rows)
{
    if (!m_grid || !m_data)
        return;
    m_grid->setEditActive(false);
    UpdateRecord();
    // The grid is closed before the recordset is replaced below, because the assignment lets go of
    // the rows it was showing.
    m_grid->Close();
    // The permanent database and source are replaced only if they were in use. Otherwise they stay
    // unset and identifyData goes on asking its other sources.
    if (m_permanentDatabase)
        m_permanentDatabase = &database;
    if (!m_permanentRecordSource.isEmpty())
        m_permanentRecordSource = sql;
    if (!m_permanentDatabase)
        m_actualDatabase = nullptr;
    // A new recordset may be created at the address of the old one, and comparing pointers alone
    // would then keep the old base table.
    m_seenRecordset = nullptr;
    m_data->database = &database;
    m_data->recordSource = sql;
    m_data->recordset = std::move(rows);
    m_grid->ReOpen();
}

void MainGridClass::OnFormResizeZoom(const QList<QWidget *> &Neightbours)
{
    if (!m_grid || !m_form || m_form->isMinimized())
        return;
    // The grid gets the form height less that of its neighbours: 600 with neighbours of 40 and 60
    // leaves 500. It never goes below 0.
    int height = m_form->height();
    for (QWidget *w : Neightbours)
        if (w)
            height -= w->height();
    m_grid->resize(m_grid->width(), std::max(0, height));
}

// --- Posted messages ---

bool MainGridClass::post(int msgId, const QVariantList &arguments)
{
    if (!m_grid)
        return false;
    // The arguments are stored before the grid is told to post. There is one slot per message id,
    // so a second post of the same id before delivery replaces the first one's arguments.
    m_posted.insert(msgId, arguments);
    m_grid->PostMsg(msgId);
    return true;
}

bool MainGridClass::PostClick()
{
    return post(MsgClick, {});
}

bool MainGridClass::PostRequery(const QVariant &FindCriteriaOrKeyNamesArray, const QVariant &column)
{
    return post(MsgRequery, {FindCriteriaOrKeyNamesArray, column});
}

bool MainGridClass::PostChangeRowNumber(const QVariant &OldValue, const QVariant &NewValue,
                                        const QVariant &MaxNumberPlus1)
{
    return post(MsgChangeRowNumber, {OldValue, NewValue, MaxNumberPlus1});
}

bool MainGridClass::PostGridUpdate()
{
    return post(MsgGridUpdate, {});
}

bool MainGridClass::PostShowMsgBox(const QVariant &MsgBoxId, const QString &Prompt, int Buttons, const QString &Title,
                                   const QString &HelpFile, int Context)
{
    return post(MsgShowMsgBox, {MsgBoxId, Prompt, Buttons, Title, HelpFile, Context});
}

void MainGridClass::OnPostEvent(int MsgId)
{
    if (!m_posted.contains(MsgId))
        return; // ran already with the arguments of its last post
    // Taken out before the work runs, so the work may post the same id again without its new
    // arguments being lost.
    const QVariantList arguments = m_posted.take(MsgId);
    switch (MsgId) {
    case MsgClick: runRangeMarking(); break;
    case MsgRequery: runRequery(arguments.value(0), arguments.value(1)); break;
    case MsgChangeRowNumber: runChangeRowNumber(arguments); break;
    case MsgGridUpdate: mdlGrid::CommitGridRow(m_grid, m_data, false); break;
    case MsgShowMsgBox: runShowMsgBox(arguments); break;
    default: break;
    }
    if (PendingError::isSet())
        ErrorHandle::ShowPendingError(QStringLiteral("MainGridClass.OnPostEvent(%1)").arg(MsgId));
}

void MainGridClass::runShowMsgBox(const QVariantList &arguments)
{
    const int answer = MsgBox(arguments.value(1).toString(), arguments.value(2).toInt(), arguments.value(3).toString());
    Q_EMIT PostMsgBoxResult(answer, arguments.value(0));
}

QString MainGridClass::keyCriteria(const QStringList &names)
{
    Recordset *rs = recordset();
    QVariantList conditions;
    if (!zavUtilitiesDB::IsRecordsetUsable(rs))
        return QString();
    for (const QString &name : names) {
        const int index = rs->fieldIndex(name);
        // Stops at the first unknown name; the conditions gathered so far still form the
        // criterion.
        if (index < 0)
            break;
        conditions << zavUtilitiesDB::MakeCondition(rs->value(index), zavUtilitiesDB::BracketFieldName(name),
                                                    rs->fieldInfo(index).type, true, false);
    }
    return StringUtilities::JoinNonEmpty(QStringLiteral(" and "), conditions);
}

void MainGridClass::runRequery(const QVariant &keysOrCriteria, const QVariant &column)
{
    Recordset *rs = recordset();
    if (!m_grid || !rs)
        return;
    int col = m_grid->Col();
    if (column.isValid() && !column.isNull() && column.toInt() >= 0 && column.toInt() < m_grid->ColumnCount())
        col = column.toInt();
    // The criterion is built before the requery, because keyCriteria reads the key values from the
    // record that is current now.
    const QString criteria = keysOrCriteria.typeId() == QMetaType::QStringList ? keyCriteria(keysOrCriteria.toStringList())
                                                                                : keysOrCriteria.toString();
    const int selStart = m_grid->SelStart();
    const int selLength = m_grid->SelLength();
    const bool onAddNew = m_grid->AddNewMode() == 1;
    if (!rs->requery()) {
        ErrorHandle::ShowPendingError(QStringLiteral("MainGridClass.OnPostEventRequery(\"%1\", \"%2\")")
                                          .arg(criteria, column.toString()));
        return;
    }
    m_grid->ReOpen();
    // A user who was on the new row is taken back there; otherwise the record is looked up by the
    // criterion. If it is not found, the grid stays where ReOpen put it.
    if (onAddNew)
        MoveGridCursor(col, 5);
    else if (!criteria.isEmpty() && rs->findFirst(criteria))
        m_grid->followRecordset();
    PendingError::clear();
    // Going to the last column first makes the setCol below a real change of column, unless col is
    // itself the last one.
    if (m_grid->Col() == col && m_grid->ColumnCount() > 1)
        m_grid->setCol(m_grid->ColumnCount() - 1);
    m_grid->setCol(col);
    m_grid->setSelStart(selStart);
    m_grid->setSelLength(selLength);
}

// The target codes are 1 first, 2 previous, 3 next, 4 last, 5 last and then the new row, 8
// absolute position and 9 bookmark; other codes keep the record and only set the column. Nothing
// happens on an empty recordset. The caret ends up behind the cell text.
void MainGridClass::MoveGridCursor(int iMoveToCol, int iMoveToRecord, int vBookmark, int lAbsolutePosition)
{
    Recordset *rs = recordset();
    if (!m_grid || !rs || rs->isEmpty())
        return;
    switch (iMoveToRecord) {
    case 1: rs->moveFirst(); break;
    case 2: if (!rs->isBOF()) rs->movePrevious(); break;
    case 3: if (!rs->isEOF()) rs->moveNext(); break;
    case 4: case 5: rs->moveLast(); break;
    case 8: rs->setAbsolutePosition(lAbsolutePosition); break;
    case 9: rs->setBookmark(vBookmark); break;
    default: break;
    }
    PendingError::clear();
    m_grid->followRecordset();
    // Row recordCount() is the one after the records: with 10 records in rows 0 to 9, row 10 is
    // the new row.
    if (iMoveToRecord == 5 && m_grid->AllowAddNew())
        m_grid->setRow(rs->recordCount());
    m_grid->setCol(iMoveToCol);
    m_grid->setSelStart(int(m_grid->Columns(iMoveToCol).Text().size()));
}

// --- Record numbers ---

void MainGridClass::OnBeforeUpdateChangeRecordNumber(bool &Cancel, int MaxNumberPlus1)
{
    Recordset *rs = recordset();
    if (Cancel || !m_grid || !rs || RecordNumberFieldName.isEmpty())
        return;
    int col = -1;
    for (int c = 0; c < m_grid->ColumnCount() && col < 0; ++c)
        if (m_grid->Columns(c).DataField().compare(RecordNumberFieldName, Qt::CaseInsensitive) == 0)
            col = c;
    const int field = rs->fieldIndex(RecordNumberFieldName);
    if (col < 0 || field < 0) {
        PendingError::set(3265, QStringLiteral("Элемент '%1' не найден в этой коллекции.").arg(RecordNumberFieldName));
        ErrorHandle::ShowPendingError(QStringLiteral("OnBeforeUpdateChangeRecordNumber"));
        return;
    }
    const bool onAddNew = m_grid->AddNewMode() != 0;
    const int row = m_grid->Row();
    int oldNumber = onAddNew ? 0 : int(std::llround(mdlDecimalInString::ToDouble(rs->valueAt(row, field))));
    // A new row, or one without a valid number, counts as standing at the end.
    if (oldNumber < 1)
        oldNumber = MaxNumberPlus1;
    const TDBColumn column = m_grid->Columns(col);
    int newNumber = int(std::llround(mdlDecimalInString::ToDouble(column.Text())));
    // Asked before the cell is rewritten below, so that it tells what the user entered and not
    // what this method set.
    const bool typed = m_grid->recordModel()->isBuffered(row, col);
    // An empty or zero number becomes the row's old number, or the next free one on a new row. It
    // then equals oldNumber, so no move is posted.
    if (newNumber == 0) {
        newNumber = onAddNew ? MaxNumberPlus1 : oldNumber;
        column.setText(QString::number(newNumber));
    }
    if (typed && newNumber != oldNumber) {
        column.setText(QString::number(oldNumber));
        PostChangeRowNumber(oldNumber, newNumber, MaxNumberPlus1);
    }
}

void MainGridClass::runChangeRowNumber(const QVariantList &arguments)
{
    Recordset *rs = recordset();
    if (!m_grid || !rs)
        return;
    auto clone = zavUtilitiesDB::CloneAtCurrent(*rs);
    // A number past the end for use during the swap: with 10 rows MaxNumberPlus1 is 11, which a
    // row just added may already hold, so 12 is taken.
    const QVariant temp = arguments.value(2).toInt() + 1;
    if (!clone || !zavUtilitiesDB::ChangeRecordNumberFind(*clone, RecordNumberFieldName, arguments.value(0),
                                                           arguments.value(1), temp)) {
        if (PendingError::isSet())
            ErrorHandle::ShowPendingError(QStringLiteral("MainGridClass.OnPostEventChangeRowNumber(%1)")
                                              .arg(QStringList {RecordNumberFieldName, arguments.value(0).toString(),
                                                                arguments.value(1).toString(),
                                                                arguments.value(2).toString()}
                                                       .join(QStringLiteral(", "))));
    }
    // The clone is released before runRequery reruns the recordset it was made from.
    clone.reset();
    // The moved row is found again by its new number.
    const int field = rs->fieldIndex(RecordNumberFieldName);
    const QString criteria = zavUtilitiesDB::BracketFieldName(RecordNumberFieldName) + QStringLiteral(" = ")
        + zavUtilitiesDB::FormatSqlValue(rs->fieldInfo(field).type, arguments.value(1));
    runRequery(criteria, QVariant());
}

void MainGridClass::OnDataValidateChangeRecordNumber(int Action, int &)
{
    Recordset *rs = recordset();
    if (Action != TDBGrid::kRowsDeleted || !rs || RecordNumberFieldName.isEmpty())
        return;
    const QString sort = rs->sort();
    // The sort is set only for openFiltered and put back at once. Renumber thus gets the rows in
    // the order of their numbers, and the rows left after a deletion keep their sequence.
    rs->setSort(zavUtilitiesDB::BracketFieldName(RecordNumberFieldName));
    std::unique_ptr<Recordset> sorted = rs->openFiltered();
    rs->setSort(sort);
    if (!sorted) {
        ErrorHandle::ShowPendingError(QStringLiteral("OnDataValidateChangeRecordNumber(%1, 0)").arg(Action));
        return;
    }
    zavUtilitiesDB::Renumber(*sorted, RecordNumberFieldName);
}

// --- Shift and Ctrl marking ---

void MainGridClass::copyMarks()
{
    m_savedMarks = m_grid ? m_grid->SelBookmarks() : QList<int>();
    m_markRestore = true;
}

void MainGridClass::restoreMarks()
{
    m_grid->clearSelBookmarks();
    for (int bookmark : std::as_const(m_savedMarks))
        m_grid->SelBookmarksAdd(bookmark);
}

// Notes how to mark, and the current record as the anchor, before the click moves the grid. Bit 1
// is Shift and bit 2 Ctrl: Ctrl alone toggles one row, Shift marks a range, and with both the
// range is added to the marks saved here.
void MainGridClass::OnMouseDown(int Button, int Shift, int, int)
{
    Recordset *rs = recordset();
    if (Button != 1 || (Shift & 3) == 0 || !rs || !m_grid)
        return;
    m_markRestore = false;
    m_markArmed = true;
    m_markToggle = (Shift & 1) == 0;
    if (Shift & 2)
        copyMarks();
    m_markAnchor = rs->hasCurrent() ? rs->bookmark() : -1;
    PendingError::clear();
}

void MainGridClass::OnClick()
{
    // The marking is posted because the grid has to finish the click first; only then does
    // Bookmark() name the clicked row.
    if (!PostClick() && PendingError::isSet())
        ErrorHandle::ShowPendingError(QStringLiteral("при выделении диапазона строк"));
}

void MainGridClass::runRangeMarking()
{
    Recordset *rs = recordset();
    if (!m_markArmed || !m_grid || !rs) {
        m_markArmed = false;
        return;
    }
    // Disarmed at once, so a later plain click does not mark again with the old anchor.
    m_markArmed = false;
    if (m_markRestore)
        restoreMarks();
    const int clicked = m_grid->Bookmark();
    if (clicked < 0)
        return;
    if (m_markToggle) {
        const int at = int(m_grid->SelBookmarks().indexOf(clicked));
        if (at >= 0)
            m_grid->SelBookmarksRemove(at);
        else
            m_grid->SelBookmarksAdd(clicked);
        return;
    }
    // Bookmarks are turned into positions because only positions give the order of rows. With the
    // anchor at 7 and the click at 3 the loop runs from 3 to 7, both included.
    const int from = rs->positionOf(m_markAnchor);
    const int to = rs->positionOf(clicked);
    if (from < 0 || to < 0)
        return;
    // Walking a clone leaves the current record of the grid's own recordset in place.
    auto clone = rs->clone();
    if (!clone || !clone->setAbsolutePosition(std::min(from, to))) {
        ErrorHandle::ShowPendingError(QStringLiteral("при выделении диапазона строк"));
        return;
    }
    for (int i = std::min(from, to); i <= std::max(from, to) && clone->hasCurrent(); ++i, clone->moveNext())
        m_grid->SelBookmarksAdd(clone->bookmark());
}
