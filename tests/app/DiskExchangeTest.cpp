#include "ProgramHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/export/frmCustDbfParams.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/ui/FileDialogSeam.h"
#include "platform/dbf/DbfFile.h"
#include "shell/app/QENMDIForm.h"
#include "shell/app/UtilitiesDatabaseFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// The main window's disk commands: "Записать на диск" through the write
// dialog, "Прочитать с диска" through the file dialog and the chooser of the
// set's documents.
class DiskExchange : public ProgramHome
{
protected:
    void SetUp() override
    {
        ProgramHome::SetUp();
        exchange = home.filePath(QStringLiteral("exchange"));
        QDir().mkpath(exchange);
    }

    void TearDown() override
    {
        frmCustDbfParams::setAnswerer({});
        FileDialogSeam::setFolderPicker({});
        FileDialogSeam::setFilesPicker({});
        ProgramHome::TearDown();
    }

    // "Записать на диск" answered in the write dialog by browsing to the folder and OK.
    void writeToDisk(const QString &folder)
    {
        bool shown = false;
        FileDialogSeam::setFolderPicker([folder](const QString &, const QString &) { return folder; });
        frmCustDbfParams::setAnswerer([&shown](frmCustDbfParams &dialog) {
            shown = true;
            // The old format, DBF, in place of the customs XML the program starts with.
            if (!dialog.chkUseOldBeforeXML->isChecked())
                dialog.chkUseOldBeforeXML->click();
            dialog.cmdDir->click();
            dialog.cmdOkCancel[0]->click();
        });
        trigger("mnuFileDiskWrite");
        frmCustDbfParams::setAnswerer({});
        EXPECT_TRUE(shown) << "the write dialog was not shown";
    }

    // "Прочитать с диска": the file picked, the given numbers marked in the chooser of the set.
    void readFromDisk(const QString &file, const QStringList &numbers)
    {
        FileDialogSeam::setFilesPicker([file](const QString &, const QString &, const QString &, bool) {
            return QStringList {file};
        });
        bool answered = false;
        QStringList listed;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *chooser = qobject_cast<ChoiceDocForm *>(QApplication::activeModalWidget());
            if (!chooser || !chooser->isJournalLoaded())
                return;
            poll.stop();
            answered = true;
            Recordset *rs = chooser->data().recordset.get();
            const int field = rs->fieldIndex(QStringLiteral("ND"));
            for (int row = 0; field >= 0 && row < rs->recordCount(); ++row) {
                const QString nd = rs->valueAt(row, field).toString().trimmed();
                listed << nd;
                if (numbers.contains(nd))
                    chooser->grid()->SelBookmarksAdd(rs->bookmarkAt(row));
            }
            chooser->AcceptChoice();
        });
        poll.start();
        trigger("mnuFileDiskRead");
        poll.stop();
        FileDialogSeam::setFilesPicker({});
        EXPECT_TRUE(answered) << "the chooser of the set was not shown";
        chooserListed = listed;
    }

    // Every value of a document's rows in one archive table but the ignored columns, row by row.
    // A file cell cannot tell an empty text from none, so both read as none.
    QStringList rowsOf(const QString &table, const QString &nd, const QString &order, const QStringList &ignored) const
    {
        QStringList rows;
        auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ND=? ORDER BY ")
                                                   + order,
                                  Recordset::Snapshot, {nd});
        const QStringList names = rs ? rs->fieldNames() : QStringList();
        for (int row = 0; rs && row < rs->recordCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < names.size(); ++c) {
                const QString &name = names[c];
                if (ignored.contains(name, Qt::CaseInsensitive))
                    continue;
                const QVariant v = rs->valueAt(row, c);
                cells << name + QLatin1Char('=') + (v.toString().isEmpty() ? QStringLiteral("<none>") : v.toString());
            }
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    // One column of a set file, record by record (trimmed texts).
    static QStringList column(const QString &path, const char *name)
    {
        DbfFile dbf;
        EXPECT_TRUE(dbf.load(path)) << path.toStdString();
        const int c = dbf.columnIndex(QString::fromLatin1(name));
        EXPECT_GE(c, 0) << name;
        QStringList values;
        for (int row = 0; c >= 0 && row < dbf.recordCount(); ++row)
            if (!dbf.isDeleted(row))
                values << dbf.value(row, c).toString().trimmed();
        return values;
    }

    QString file(const char *name) const { return exchange + QLatin1Char('/') + QString::fromLatin1(name); }

    QString exchange;
    QStringList chooserListed;
};

} // namespace

// A declaration typed in the form is written into an empty folder, written
// again over itself after the two questions, and read back from the set into
// a new archive number with every box as it was.
TEST_F(DiskExchange, TypedDeclarationGoesToDiskAndComesBackUnderANewNumber)
{
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    type(box<QLineEdit>("Gr06"), QStringLiteral("12"));
    type(box<QPlainTextEdit>("tExporter_1"), u("ООО Вектор\nг. Москва, ул. Тверская"));
    type(box<QLineEdit>("Gr18_0"), u("А123ВС77"));
    type(box<QLineEdit>("tDate_1"), QStringLiteral("010125"));
    type(box<QLineEdit>("Gr53_1"), QStringLiteral("10005020"));
    type(box<QPlainTextEdit>("tGoods_0"), u("Станки токарные\n2 шт."));
    type(box<QLineEdit>("tTnvedCode"), QStringLiteral("8458110000"));
    trigger("cmdSave");
    addGoodsItem();
    type(box<QPlainTextEdit>("tGoods_0"), u("Фрезы"));
    type(box<QLineEdit>("tTnvedCode"), QStringLiteral("8207700000"));
    trigger("cmdSave");

    writeToDisk(exchange);
    const QString done = u("Запись на диск завершена");
    EXPECT_EQ(answers.texts(), QStringList {done});
    EXPECT_EQ(column(file("DECL01.DBF"), "ND"), QStringList {nd});
    EXPECT_EQ(column(file("DECL01.DBF"), "G06"), QStringList {QStringLiteral("12")});
    EXPECT_EQ(column(file("DOBL01.DBF"), "G32"), (QStringList {QStringLiteral("1"), QStringLiteral("2")}));

    // Box 6 changed and written again: the old set is kept, the document in it updated.
    type(box<QLineEdit>("Gr06"), QStringLiteral("13"));
    answers.push(MessageSeam::No);
    answers.push(MessageSeam::Yes);
    writeToDisk(exchange);
    ASSERT_EQ(answers.texts().size(), 4) << answers.texts().join(u("|")).toStdString();
    EXPECT_TRUE(answers.texts()[1].startsWith(u("Удалять старую информацию с диска?"))) << answers.texts()[1].toStdString();
    EXPECT_TRUE(answers.texts()[1].contains(u("(DECL01.DBF)"))) << answers.texts()[1].toStdString();
    EXPECT_TRUE(answers.texts()[2].contains(u("документы на диске будут обновлены"))) << answers.texts()[2].toStdString();
    EXPECT_EQ(answers.texts()[3], done);
    EXPECT_EQ(column(file("DECL01.DBF"), "ND"), QStringList {nd});
    EXPECT_EQ(column(file("DECL01.DBF"), "G06"), QStringList {QStringLiteral("13")});
    EXPECT_EQ(column(file("DOBL01.DBF"), "G32").size(), 2);

    // A second document joins the set.
    const QString other = newDocument(0);
    type(box<QPlainTextEdit>("tGoods_0"), u("Другой товар"));
    answers.push(MessageSeam::No);
    answers.push(MessageSeam::Yes);
    writeToDisk(exchange);
    EXPECT_EQ(answers.texts().last(), done);
    EXPECT_EQ(column(file("DECL01.DBF"), "ND"), (QStringList {nd, other}));
    EXPECT_EQ(column(file("DOBL01.DBF"), "G32").size(), 3);
    closeDocumentWindows();

    // Read back: the chooser lists both, the first is read under a new number.
    const int before = int(answers.texts().size());
    readFromDisk(file("DECL01.DBF"), {nd});
    EXPECT_EQ(chooserListed, (QStringList {nd, other}));
    const QString copy = gLastAddedNd;
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, nd);
    EXPECT_NE(copy, other);
    ASSERT_EQ(answers.texts().size(), before + 1) << answers.texts().join(u("|")).toStdString();
    EXPECT_TRUE(answers.texts().last().contains(copy)) << answers.texts().last().toStdString();
    EXPECT_EQ(window().ND(), copy);
    ASSERT_TRUE(declarationForm());
    EXPECT_EQ(box<QLineEdit>("Gr06")->text(), QStringLiteral("13"));
    EXPECT_EQ(box<QPlainTextEdit>("tExporter_1")->toPlainText(), u("ООО Вектор\nг. Москва, ул. Тверская"));
    EXPECT_EQ(box<QLineEdit>("tDate_1")->text(), QStringLiteral("01.01.2025"));

    // Every stored value of the header and of both goods items is the original's, but the
    // copy's own identity and status; box 7 of the file carried the original's number, and
    // the goods rows carry the sender on one line.
    EXPECT_EQ(stored(QStringLiteral("SELECT G07 FROM QENPRIM WHERE ND=?"), {copy}).toString(), nd);
    EXPECT_EQ(stored(QStringLiteral("SELECT G022 FROM QENDOP WHERE ND=? AND G32=2"), {copy}).toString(),
              u("ООО Вектор г. Москва, ул. Тверская"));
    const QStringList own {QStringLiteral("ND"), QStringLiteral("Counter"), QStringLiteral("DeclGuid"),
                           QStringLiteral("Status"), QStringLiteral("G07")};
    EXPECT_EQ(rowsOf(QStringLiteral("QENPRIM"), copy, QStringLiteral("ND"), own),
              rowsOf(QStringLiteral("QENPRIM"), nd, QStringLiteral("ND"), own));
    const QStringList goodsOwn {QStringLiteral("ND"), QStringLiteral("Counter"), QStringLiteral("G022"), QStringLiteral("G023")};
    const QStringList goods = rowsOf(QStringLiteral("QENDOP"), nd, QStringLiteral("G32"), goodsOwn);
    EXPECT_EQ(goods.size(), 2);
    EXPECT_EQ(rowsOf(QStringLiteral("QENDOP"), copy, QStringLiteral("G32"), goodsOwn), goods);
}
