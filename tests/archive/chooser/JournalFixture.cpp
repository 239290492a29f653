/*
 * Builds the journal that the dialog tests share: a database file under home, one table with five
 * rows, a data control holding them in ND order and a grid bound to that control. The order in
 * SetUp matters, since the recordset needs the open database and bindTo hands the filled data
 * control to the grid. The helpers read back the rows the control holds, which is how tests see
 * the effect of a filter or a search.
 */
#include "JournalFixture.h"

#include "archive/chooser/FilterGridForm.h"
#include "archive/chooser/FindFilterDialogs.h"
#include "archive/chooser/frmFFSp.h"
#include "foundation/grid/mdlGridFindFilter.h"
#include "foundation/registry/RegistryStore.h"

namespace {

const QString kJournal = QStringLiteral("SELECT * FROM Journal ORDER BY ND");

} // namespace

void JournalHost::CancelFilter()
{
    // Opening the query anew brings back all rows, since a filter leaves only the matching ones in
    // the recordset.
    data->recordset = Recordset::open(*data->database, kJournal);
}

void JournalFixture::SetUp()
{
    RegistryStore::instance().reload();
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")), create));
    ASSERT_TRUE(db.execute(QStringLiteral(
        "CREATE TABLE Journal (Id INTEGER PRIMARY KEY, ND VARCHAR(20), G022 VARCHAR(60), G542 DATETIME, "
        "G35 DOUBLE, Places INTEGER, Flag BOOLEAN, Note TEXT)")));
    const QString insert = QStringLiteral(
        "INSERT INTO Journal (ND, G022, G542, G35, Places, Flag, Note) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    const QVariant null = QVariant(QMetaType(QMetaType::QString));
    // The rows hold the edge cases: Note is null in A/1 but an empty string in A/2, Flag is null
    // in A/3, and G542 is null in A/5. A/1 and A/3 carry a time of day, so a plain comparison with
    // a date would miss them.
    const QList<QVariantList> rows {
        {"A/1", "Рыба морская", QDateTime(QDate(2026, 3, 15), QTime(10, 20)), 100.5, 5, true, null},
        {"A/2", "РЫБА речная", QDateTime(QDate(2026, 3, 16), QTime(0, 0)), 20, 7, false, ""},
        {"A/3", "O'Brien & Co", QDateTime(QDate(2026, 3, 17), QTime(23, 59)), 30, 5, QVariant(QMetaType(QMetaType::Bool)), "note"},
        {"A/4", "Скидка 50*% [спец] #1 ?", QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 40, 9, true, "x"},
        {"A/5", "рыба", QVariant(QMetaType(QMetaType::QDateTime)), 0, 0, false, null},
    };
    for (const QVariantList &row : rows)
        ASSERT_TRUE(db.execute(insert, row));
    data.database = &db;
    data.recordSource = kJournal;
    data.recordset = Recordset::open(db, kJournal);
    ASSERT_TRUE(data.recordset);
    host.data = &data;
    bindTo(host);
    installFindFilterDialogs();
}

void JournalFixture::bindTo(QWidget &form)
{
    form.setObjectName(QStringLiteral("ChoiceDocForm"));
    // The form owns its grid as a child. A second call with another form replaces the first grid,
    // and the pointer is valid only as long as that form lives.
    delete grid;
    grid = new TDBGrid(&form);
    grid->setObjectName(QStringLiteral("tdbgJournal"));
    grid->addColumn(QStringLiteral("ND"), QStringLiteral("Номер"));
    // The blanks around the caption are deliberate test data: the filter configuration shows it
    // trimmed, the search form as it stands.
    grid->addColumn(QStringLiteral("G022"), QStringLiteral(" Отправитель "));
    grid->addColumn(QStringLiteral("G542"), QStringLiteral("Дата"));
    grid->addColumn(QStringLiteral("G35"), QStringLiteral("Вес"));
    grid->addColumn(QStringLiteral("Places"), QStringLiteral("Мест"));
    grid->addColumn(QStringLiteral("Flag"), QStringLiteral("Признак"));
    grid->addColumn(QStringLiteral("Note"), QStringLiteral("Примечание"));
    // An empty field name makes this column, index 7, an unbound one.
    grid->addColumn(QString(), QStringLiteral("Статус"));
    grid->setDataSource(&data);
}

void JournalFixture::TearDown()
{
    frmFFSp::setAnswerer(nullptr);
    FilterGridForm::setAnswerer(nullptr);
    mdlGrid::SetFieldDialogOpener(nullptr);
    mdlGrid::SetGridFilterDialogOpener(nullptr);
    RegistryStore::instance().reload();
}

QStringList JournalFixture::shownNumbers() const
{
    QStringList numbers;
    Recordset *rs = data.recordset.get();
    const int nd = rs->fieldIndex(QStringLiteral("ND"));
    // Reads by position, so the current record does not move.
    for (int i = 0; i < rs->recordCount(); ++i)
        numbers << rs->valueAt(i, nd).toString();
    return numbers;
}

QString JournalFixture::currentNumber() const
{
    return data.recordset->hasCurrent() ? data.recordset->value(QStringLiteral("ND")).toString() : QString();
}
