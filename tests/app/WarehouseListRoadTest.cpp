// The warehouse list of the classifier menu: restored, extended from the customs reference files, and
// chosen from in the box of the warehouse licence.
#include "ProgramHome.h"

#include "documents/kinds/mdlGoodsKinds.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/ui/frmAskParams.h"
#include "reference/classifiers/VrkInfoForm.h"
#include "shell/settings/DirectorySettings.h"
#include "support/WarehouseFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Finds a box of the active document form by its archive field name, calling FindGrafa by name
// through Qt's meta-object system. The result is null when no box is found or when it is not a
// QLineEdit.
QLineEdit *grafa(const char *field)
{
    QWidget *form = mdlGoods::ActiveDocumentForm();
    QWidget *box = nullptr;
    QMetaObject::invokeMethod(form, "FindGrafa", Q_RETURN_ARG(QWidget *, box), Q_ARG(QString, QString::fromLatin1(field)));
    return qobject_cast<QLineEdit *>(box);
}

} // namespace

using WarehouseListRoad = ProgramHome;

// The list the start made is extended from skladbx.dbf through "Дополнить из файлов НСИ ...", F4 in the
// licence box lists those warehouses and the chosen one fills the place of delivery; "Восстановить" makes
// the list afresh.
TEST_F(WarehouseListRoad, TheTemporaryStorageWarehousesComeFromTheReferenceFileIntoTheLicenceBox)
{
    const QString store = Utilities::SystemDataDirectory() + QStringLiteral("STORE.db");
    ASSERT_TRUE(QFile::exists(store)) << "made at start-up";
    const QString folder = home.filePath(QStringLiteral("nsi files"));
    QDir().mkpath(folder);
    // The file order is the reverse of the order expected in the list: there 10210/150320/10041
    // comes before 10210/201219/10034, because "15" sorts before "20".
    WarehouseFiles::write(folder + QStringLiteral("/skladbx.dbf"),
                          {{"10210190", "10210/201219/10034", "ООО \"ПРИМОРСКИЙ ТЕРМИНАЛ\"", "Г. САНКТ-ПЕТЕРБУРГ, УЛ. ПОРТОВАЯ, 1"},
                           {"10210200", "10210/150320/10041", "АО \"ЛЕСНОЙ ПОРТ\"", "Г. САНКТ-ПЕТЕРБУРГ, ПР. МОРСКОЙ, 7"}});

    frmAskParams::setAnswerer([&](frmAskParams &form) {
        form.show();
        type(form.Text1.at(1), folder);
        form.OKButton->click();
    });
    // The reply is queued before the command starts, ready for the closing message that names the
    // processed files.
    answers.push(MessageSeam::OK);
    trigger("mnuClassifStoresCommand_1");
    settle();
    frmAskParams::setAnswerer({});
    EXPECT_EQ(answers.texts(), QStringList {u("Обработаны файлы:\r\nskladbx.dbf")});

    newDocument(1);
    QStringList listed;
    QString caption;
    VrkInfoForm::setAnswerer([&](VrkInfoForm &form) {
        caption = form.MainSQLCaption;
        TDBGrid *grid = form.grid();
        ASSERT_TRUE(grid && grid->recordset());
        // This is a reference to the grid's own recordset, so the loop moves the form's cursor and
        // leaves it past the end.
        Recordset &rows = *grid->recordset();
        for (rows.moveFirst(); !rows.isEOF(); rows.moveNext())
            listed << rows.value(QStringLiteral("NLIC")).toString();
        // The cursor has to return to a real row before its values are read. The last one is
        // 10210/201219/10034 with code 10210190, the pair checked in the boxes below.
        rows.moveLast();
        // The choice is handed back as every column of the row, with names in capitals, and OK
        // marks the form as accepted.
        for (int i = 0; i < rows.fieldCount(); ++i)
            form.Response.append({rows.fieldInfo(i).name.toUpper(), rows.value(i)});
        form.OK = true;
    });
    QLineEdit *licence = grafa("A_NLIC");
    ASSERT_TRUE(licence);
    // The click puts the focus in the licence box, so that F4 opens the list for that field.
    QTest::mouseClick(licence, Qt::LeftButton);
    QTest::keyClick(licence, Qt::Key_F4);
    QApplication::processEvents();
    VrkInfoForm::setAnswerer({});
    EXPECT_EQ(caption, u("Склады временного хранения"));
    EXPECT_EQ(listed, (QStringList {QStringLiteral("10210/150320/10041"), QStringLiteral("10210/201219/10034")}));
    EXPECT_EQ(licence->text(), QStringLiteral("10210/201219/10034"));
    EXPECT_EQ(grafa("GA3")->text(), QStringLiteral("10210190"));
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT A_NLIC & '|' & GA3 FROM QENPRIM")).toString(),
              QStringLiteral("10210/201219/10034|10210190"));

    // Replies are used in the order they are queued: Yes for the question whether to restore, then
    // OK for the notice that it is finished.
    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::OK);
    trigger("mnuClassifStoresCommand_0");
    settle();
    // Text 0 is the message of the earlier import, so mid(1) leaves just the two from the
    // restoring.
    EXPECT_EQ(answers.texts().mid(1), (QStringList {u("Восстановить стандартный список складов?"),
                                                    u("Восстановление списка складов завершено")}));
    Database db;
    ASSERT_TRUE(db.open(store));
    auto rows = Recordset::open(db, QStringLiteral("SELECT Count(*) FROM STORES"), Recordset::Snapshot);
    ASSERT_TRUE(rows);
    // The restored list is empty, so the two imported warehouses are gone; Count(*) returns a row
    // even then.
    EXPECT_EQ(rows->value(0).toInt(), 0);
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}
