/*
 * Builds a working goods form for the grid tests: a temporary database, a recordset on it, a grid
 * bound to the recordset and a controller that receives the grid's events. A key or an edit goes
 * from the grid through forwardEvents to the controller, which may change or cancel it before the
 * row is written. The helpers act as the user on one side and read the database on the other, so a
 * test can tell text waiting in the grid from a stored value. Work that the controller posts for
 * later needs flush before its result can be checked.
 */
#pragma once

#include "foundation/db/Database.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/text/mdlDecimalInString.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// A goods form: seven goods rows numbered 1 to 7 in G32, shown in a grid
// whose events go to its MainGridClass as a host form forwards them.
class GoodsGridFixture : public ::testing::Test
{
protected:
    // The values are model column indexes, so their order has to match the addColumn calls in
    // SetUp. ColUnbound is the column with no field behind it.
    enum Col { ColG32, ColName, ColQty, ColPlaces, ColDay, ColFlag, ColNote, ColUnbound };

    // If an ASSERT fails in here, gtest skips the test body but still runs TearDown, which
    // therefore does not touch the grid or the recordset.
    void SetUp() override
    {
        RegistryStore::instance().reload();
        mdlDecimalInString::SetLocaleDecimalSeparator(QStringLiteral(","));
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("VRK.db")), create));
        // The tests lean on these declarations: ten characters for Name, the 16-bit range for
        // Places, and NOT NULL for Name. The default ND puts a row typed into the grid, which has
        // no ND column, into the document D1 that the queries here select.
        ASSERT_TRUE(db.execute(QStringLiteral(
            "CREATE TABLE Goods (Counter INTEGER PRIMARY KEY, ND VARCHAR(10) DEFAULT 'D1', G32 SMALLINT, "
            "Name VARCHAR(10) NOT NULL, Qty DOUBLE, Places SMALLINT, Day DATETIME, Flag BOOLEAN, Note TEXT)")));
        // Row i holds the name n followed by i, Qty i * 1.5 and Places i * 10, so n3 has 4,5 and
        // 30. Day, Flag and Note stay null.
        for (int i = 1; i <= 7; ++i)
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Goods (ND, G32, Name, Qty, Places) "
                                                  "VALUES ('D1', ?1, ?2, ?3, ?4)"),
                                   {i, QStringLiteral("n%1").arg(i), i * 1.5, i * 10}));
        form.setObjectName(QStringLiteral("frmGoods"));
        form.resize(700, 400);
        // The form owns the grid and deletes it.
        grid = new TDBGrid(&form);
        grid->setObjectName(QStringLiteral("tdbgGoods"));
        grid->resize(680, 380);
        grid->addColumn(QStringLiteral("G32"), QStringLiteral("№"));
        grid->addColumn(QStringLiteral("Name"), QStringLiteral("Наименование"));
        grid->addColumn(QStringLiteral("Qty"), QStringLiteral("Количество"));
        grid->addColumn(QStringLiteral("Places"), QStringLiteral("Мест"));
        grid->addColumn(QStringLiteral("Day"), QStringLiteral("Дата"));
        grid->addColumn(QStringLiteral("Flag"), QStringLiteral("Признак"));
        grid->addColumn(QStringLiteral("Note"), QStringLiteral("Примечание"));
        grid->addColumn(QString(), QStringLiteral("Расчёт"));
        grid->setAllowDelete(true);
        grid->setAllowAddNew(true);
        // The data control is complete before the grid and the controller get its address. They
        // use this same object from then on, so a test that changes the recordset changes it for
        // both.
        data.database = &db;
        data.recordSource = QStringLiteral("SELECT * FROM Goods WHERE ND = 'D1' ORDER BY G32");
        data.recordset = Recordset::open(db, data.recordSource);
        ASSERT_TRUE(data.recordset);
        grid->setDataSource(&data);
        controller.Create(grid, &form, &data);
        controller.RecordNumberFieldName = QStringLiteral("G32");
        forwardEvents();
        form.show();
    }

    void TearDown() override
    {
        // The separator and the registry store belong to the process, not to the fixture, so they
        // are reset for the next test.
        mdlDecimalInString::SetLocaleDecimalSeparator(QString());
        RegistryStore::instance().reload();
    }

    // The host form's part of the contract.
    void forwardEvents()
    {
        QObject::connect(grid, &TDBGrid::BeforeColEdit, &controller, &MainGridClass::OnBeforeColEdit);
        // The key comes by reference and the controller sets it to 0 to drop it. This works
        // because the connection is direct: grid and controller live in one thread.
        QObject::connect(grid, &TDBGrid::KeyPress, &controller, [this](int &k) { controller.OnKeyPressValidate(k); });
        QObject::connect(grid, &TDBGrid::KeyDown, &controller, &MainGridClass::OnKeyDown);
        QObject::connect(grid, &TDBGrid::BeforeColUpdate, &controller,
                         [this](int c, const QString &old, bool &cancel) {
                             controller.OnBeforeColUpdateValidate(c, old, cancel);
                         });
        // Validation and numbering share one cancel flag and run in this order. The second
        // argument is the number for a row that has none: with seven rows stored it is 8.
        QObject::connect(grid, &TDBGrid::BeforeUpdate, &controller, [this](bool &cancel) {
            controller.OnBeforeUpdateValidate(cancel);
            controller.OnBeforeUpdateChangeRecordNumber(cancel, maxNumber() + 1);
        });
        QObject::connect(grid, &TDBGrid::RowColChange, &controller, &MainGridClass::OnRowColChange);
        QObject::connect(grid, &TDBGrid::Error, &controller, &MainGridClass::OnErrorHandle);
        QObject::connect(grid, &TDBGrid::Click, &controller, &MainGridClass::OnClick);
        QObject::connect(grid, &TDBGrid::MouseDown, &controller, &MainGridClass::OnMouseDown);
        QObject::connect(grid, &TDBGrid::PostEvent, &controller, &MainGridClass::OnPostEvent);
        QObject::connect(grid, &TDBGrid::DataValidate, &controller, &MainGridClass::OnDataValidateChangeRecordNumber);
    }

    // MAX over no rows is null, which toInt turns into 0, so the first row of an empty document
    // would get number 1.
    int maxNumber()
    {
        return zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT MAX(G32) FROM Goods WHERE ND = 'D1'")).toInt();
    }

    // "name:number" of every row of the document, in the order of the numbers.
    QString numbers()
    {
        // A separate snapshot reads what has been written to the table, leaving the grid's own
        // recordset and its position alone.
        auto rs = Recordset::open(db, QStringLiteral("SELECT Name, G32 FROM Goods WHERE ND = 'D1' ORDER BY G32"),
                                  Recordset::Snapshot);
        QStringList out;
        for (; rs && !rs->isEOF(); rs->moveNext())
            out << rs->value(0).toString() + QLatin1Char(':') + rs->value(1).toString();
        return out.join(QLatin1Char(' '));
    }

    // Asks the database and not the grid, so an edit still waiting in the grid does not show. The
    // name is put between apostrophes as it stands and must not hold one.
    QVariant stored(const QString &field, const QString &name)
    {
        return zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT ") + field
                                                      + QStringLiteral(" FROM Goods WHERE Name = '") + name
                                                      + QLatin1Char('\''));
    }

    // Rows count from 0, so row 2 is n3 with number 3, and row 7 is the add-new row after the
    // seven records.
    void goTo(int row, int column)
    {
        grid->setCurrentIndex(grid->model()->index(row, column));
    }

    // Opens the cell editor on the current cell holding text.
    QLineEdit *openEditor(const QString &text)
    {
        // Setting the text directly passes by the key filter and leaves the cursor at its end with
        // nothing selected. The result is null if the column has no open editor.
        grid->edit(grid->currentIndex());
        QLineEdit *editor = grid->editorIn(grid->Col());
        if (editor)
            editor->setText(text);
        return editor;
    }

    // Types keys as a user does: into the editor once it is open.
    void type(const QString &keys)
    {
        for (const QChar ch : keys) {
            // The target is looked up again for each key, because the first key goes to the grid
            // and opens the editor that has to receive the next one.
            QWidget *target = grid->EditActive() ? static_cast<QWidget *>(grid->editorIn(grid->Col())) : grid;
            // A character outside Latin-1 has no code here and is typed as x.
            QTest::keyClick(target, ch.toLatin1() ? ch.toLatin1() : 'x');
        }
    }

    void pressEnter()
    {
        if (QLineEdit *editor = grid->editorIn(grid->Col()))
            QTest::keyClick(editor, Qt::Key_Return);
        flush(); // the editor closes a moment later
    }

    void flush()
    {
        // Several passes, since handling one posted event may post another.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Members are destroyed from the bottom up: the controller goes first, then the form with its
    // grid, then the data control and the database they work on. The answerer outlives the form,
    // so it is still there while the grid is torn down.
    TempHome home;
    ScriptedAnswerer answers;
    Database db;
    DataControl data;
    QWidget form;
    TDBGrid *grid = nullptr;
    MainGridClass controller;
};
