#include "ProgramHome.h"

#include "archive/disk/mdlReadWriteRead.h"
#include "archive/chooser/ChoiceDocForm.h"
#include "archive/export/frmCustDbfParams.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/text/mdlDirAndFileUtilities.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/CodePage.h"
#include "foundation/ui/FileDialogSeam.h"
#include "foundation/ui/frmListMessages.h"
#include "platform/dbf/DbfColumn.h"
#include "platform/dbf/DbfFile.h"
#include "shell/databases/ProgramDatabases.h"
#include "window/QENMDIForm.h"
#include "shell/app/ConfigForm.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/UtilitiesSettings.h"
#include "support/DbfFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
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

    // "Записать на диск" answered in the write dialog by browsing to the folder and OK; with
    // no document window open the documents are chosen in the journal chooser.
    void writeToDisk(const QString &folder, const QStringList &chosen = {})
    {
        bool shown = false;
        FileDialogSeam::setFolderPicker([folder](const QString &, const QString &) { return folder; });
        frmCustDbfParams::setAnswerer([&shown](frmCustDbfParams &dialog) {
            shown = true;
            // The old format, DBF, whatever format was chosen last.
            if (!dialog.chkUseOldBeforeXML->isChecked())
                dialog.chkUseOldBeforeXML->click();
            dialog.cmdDir->click();
            dialog.cmdOkCancel[0]->click();
        });
        if (chosen.isEmpty())
            trigger("mnuFileDiskWrite");
        else
            chooseIn("mnuFileDiskWrite", chosen, QStringLiteral("ND"));
        frmCustDbfParams::setAnswerer({});
        EXPECT_TRUE(shown) << "the write dialog was not shown";
    }

    // Runs a main-window command that shows the journal chooser; the given numbers are marked
    // in it and the choice accepted. What the chooser listed in the column.
    QStringList chooseIn(const char *command, const QStringList &numbers, const QString &listedColumn)
    {
        QStringList listed;
        const bool answered = answerChooser(command, [&](ChoiceDocForm &chooser) {
            Recordset *rs = chooser.data().recordset.get();
            const int field = rs->fieldIndex(listedColumn);
            for (int row = 0; field >= 0 && row < rs->recordCount(); ++row) {
                const QString nd = rs->valueAt(row, field).toString().trimmed();
                listed << nd;
                if (numbers.contains(nd))
                    chooser.grid()->SelBookmarksAdd(rs->bookmarkAt(row));
            }
        });
        EXPECT_TRUE(answered) << "the chooser was not shown for " << command;
        return listed;
    }

    // "Прочитать с диска": the file picked, the given numbers marked in the chooser of the set.
    void readFromDisk(const QString &file, const QStringList &numbers)
    {
        FileDialogSeam::setFilesPicker([file](const QString &, const QString &, const QString &, bool) {
            return QStringList {file};
        });
        chooserListed = chooseIn("mnuFileDiskRead", numbers, QStringLiteral("ND"));
        FileDialogSeam::setFilesPicker({});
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

    // The cells in which a copy's rows differ from the original's, as "row: name: copy / original".
    static QStringList differences(const QStringList &copy, const QStringList &original)
    {
        QStringList found;
        if (copy.size() != original.size())
            found << QStringLiteral("rows: %1 / %2").arg(copy.size()).arg(original.size());
        for (int row = 0; row < qMin(copy.size(), original.size()); ++row) {
            const QStringList a = copy[row].split(QLatin1Char('|'));
            const QStringList b = original[row].split(QLatin1Char('|'));
            for (int c = 0; c < qMin(a.size(), b.size()); ++c)
                if (a[c] != b[c])
                    found << QString::number(row + 1) + QStringLiteral(": ") + a[c].left(80) + QStringLiteral(" / ")
                                 + b[c].section(QLatin1Char('='), 1).left(80);
        }
        return found;
    }

    // A set file's header and records as bytes, the given column blanked in every record.
    static QList<QByteArray> bytesWithout(const QString &path, const char *name)
    {
        DbfFile dbf;
        EXPECT_TRUE(dbf.load(path)) << path.toStdString();
        const int c = dbf.columnIndex(QString::fromLatin1(name));
        EXPECT_GE(c, 0) << name;
        QList<QByteArray> bytes {dbf.headerBytes()};
        for (int row = 0; c >= 0 && row < dbf.recordCount(); ++row) {
            QByteArray record(dbf.record(row), dbf.recordLength());
            const DbfColumn &column = dbf.columns().at(c);
            record.replace(column.offset, column.width, QByteArray(column.width, ' '));
            bytes << record;
        }
        return bytes;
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

    // Fills every archive column the layout of a set file carries, but the keys, with a value
    // of the file column's type; the values differ from column to column.
    void fillMappedColumns(const char *layout, const QString &table, const QString &nd, const QStringList &keys)
    {
        auto maps = Recordset::open(*AppDatabases::system(),
                                    QStringLiteral("SELECT DbfType, DbfWidth, DbfDecimals, ArcField, Ord FROM DiskFieldMaps"
                                                   " WHERE MapName=? AND ArcField IS NOT NULL ORDER BY Ord"),
                                    Recordset::Snapshot, {QString::fromLatin1(layout)});
        ASSERT_TRUE(maps && maps->recordCount() > 10) << layout;
        auto columns = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 0"), Recordset::Snapshot);
        ASSERT_TRUE(columns);
        for (int row = 0; row < maps->recordCount(); ++row) {
            const QString type = maps->valueAt(row, 0).toString();
            const int width = maps->valueAt(row, 1).toInt();
            const int decimals = maps->valueAt(row, 2).toInt();
            const QString field = maps->valueAt(row, 3).toString();
            const int ord = maps->valueAt(row, 4).toInt();
            if (keys.contains(field, Qt::CaseInsensitive) || !columns->hasField(field))
                continue;
            QVariant value;
            if (type == QLatin1String("C"))
                value = width > 254 ? u("Длинный текст ") + field + QString(300, QChar(0x0416)) + u(" конец")
                                    : (u("Знач") + QString::number(ord)).left(width);
            else if (type == QLatin1String("N"))
                value = decimals > 0 ? QVariant(ord + 0.25) : QVariant(ord % 9 + 1);
            else if (type == QLatin1String("D"))
                value = QDateTime(QDate(2025, 3, ord % 28 + 1), QTime(0, 0));
            else if (type == QLatin1String("L"))
                value = true;
            if (!value.isValid())
                continue;
            ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET [") + field
                                                      + QStringLiteral("]=? WHERE ND=?"),
                                                  {value, nd}))
                << field.toStdString();
        }
    }

    // A file of the shipped layout made by hand: its columns in layout order, each record's cells
    // as the file stores them (texts left-justified in code page 866 unless another is given,
    // numbers right-justified, dates as YYYYMMDD), blank where a record gives no value; dated today.
    static QByteArray handMadeSet(const char *layout, const QList<QMap<QString, QString>> &records,
                                  CodePage::Page page = CodePage::Page::Cp866, int languageByte = 0x26)
    {
        auto maps = Recordset::open(*AppDatabases::system(),
                                    QStringLiteral("SELECT DbfField, DbfType, DbfWidth, DbfDecimals FROM DiskFieldMaps"
                                                   " WHERE MapName=? ORDER BY Ord"),
                                    Recordset::Snapshot, {QString::fromLatin1(layout)});
        EXPECT_TRUE(maps && maps->recordCount() > 10) << layout;
        QList<QByteArray> names;
        QList<DbfFixture::Column> columns;
        for (int row = 0; maps && row < maps->recordCount(); ++row)
            names << maps->valueAt(row, 0).toString().toLatin1();
        for (int row = 0; maps && row < maps->recordCount(); ++row) {
            const char type = maps->valueAt(row, 1).toString().at(0).toLatin1();
            const int width = maps->valueAt(row, 2).toInt();
            columns.append({names[row].constData(), type, type == 'C' ? width & 0xFF : width,
                            type == 'C' ? width >> 8 : maps->valueAt(row, 3).toInt()});
        }
        QList<QByteArray> bytes;
        for (const auto &values : records) {
            QByteArray record(" ");
            for (const DbfFixture::Column &column : columns) {
                const int width = DbfFixture::widthOf(column);
                const QString value = values.value(QString::fromLatin1(column.name));
                const QByteArray cell = column.type == 'C' ? CodePage::encode(value, page) : value.toLatin1();
                record += column.type == 'N' ? cell.rightJustified(width, ' ', true) : cell.leftJustified(width, ' ', true);
            }
            bytes << record;
        }
        QByteArray image = DbfFixture::image(columns, bytes, languageByte);
        image[3] = char(19); // the program's today, 19 December 2026
        return image;
    }

    // The columns in which two files' records differ, by the first file's descriptors.
    static QStringList differingColumns(const QString &path, const QString &other)
    {
        DbfFile a;
        DbfFile b;
        EXPECT_TRUE(a.load(path) && b.load(other));
        QStringList found;
        if (a.headerBytes() != b.headerBytes())
            found << QStringLiteral("<header>");
        if (a.recordCount() != b.recordCount())
            found << QStringLiteral("<records %1 / %2>").arg(a.recordCount()).arg(b.recordCount());
        for (int row = 0; row < qMin(a.recordCount(), b.recordCount()); ++row)
            for (const DbfColumn &column : a.columns())
                if (QByteArray(a.record(row) + column.offset, column.width)
                    != QByteArray(b.record(row) + column.offset, column.width))
                    found << QString::number(row + 1) + QLatin1Char(':') + column.name;
        return found;
    }

    // Every stored value of a copy's header and goods items is the original's, but the copy's own
    // identity and status and the form's mode, which no file of the set carries; box 7 of the file
    // carried the original's number, and the goods rows carry the sender on one line.
    void expectSameDocument(const QString &copy, const QString &original) const
    {
        const QStringList own {QStringLiteral("ND"),  QStringLiteral("Counter"), QStringLiteral("DeclGuid"),
                               QStringLiteral("Status"), QStringLiteral("G07"), QStringLiteral("G53"),
                               QStringLiteral("FormXml")};
        EXPECT_EQ(differences(rowsOf(QStringLiteral("QENPRIM"), copy, QStringLiteral("ND"), own),
                              rowsOf(QStringLiteral("QENPRIM"), original, QStringLiteral("ND"), own)),
                  QStringList());
        // The office's name may come back in capitals, as a set written by the program holds it.
        const QString office = QStringLiteral("SELECT G53 FROM QENPRIM WHERE ND=?");
        EXPECT_EQ(stored(office, {copy}).toString().toUpper(), stored(office, {original}).toString().toUpper());
        const QStringList goodsOwn {QStringLiteral("ND"), QStringLiteral("Counter"), QStringLiteral("G022"),
                                    QStringLiteral("G023")};
        EXPECT_EQ(differences(rowsOf(QStringLiteral("QENDOP"), copy, QStringLiteral("G32"), goodsOwn),
                              rowsOf(QStringLiteral("QENDOP"), original, QStringLiteral("G32"), goodsOwn)),
                  QStringList());
    }

    // The open copy written into an empty folder gives the exchange folder's declaration set
    // byte for byte, but the archive number in each record.
    void expectCopyWritesTheSameSet(const QString &copy)
    {
        const QString out = home.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        ASSERT_EQ(window().ND(), copy);
        writeToDisk(out);
        EXPECT_EQ(answers.texts().last(), u("Запись на диск завершена"));
        for (const char *name : {"DECL01.DBF", "DOBL01.DBF"}) {
            SCOPED_TRACE(name);
            const QString written = out + QLatin1Char('/') + QString::fromLatin1(name);
            const QList<QByteArray> original = bytesWithout(file(name), "ND");
            QStringList numberCells;
            for (int row = 1; row < original.size(); ++row)
                numberCells << QString::number(row) + QStringLiteral(":ND");
            EXPECT_EQ(differingColumns(written, file(name)), numberCells);
            EXPECT_TRUE(bytesWithout(written, "ND") == original);
            EXPECT_EQ(column(written, "ND"), QStringList(original.size() - 1, copy));
        }
    }

    QString file(const char *name) const { return exchange + QLatin1Char('/') + QString::fromLatin1(name); }

    // "Переводить в верхний регистр" switched off in the settings dialog: texts cross as they stand.
    void keepLetterCase()
    {
        changeSettings([](ConfigForm &form) { form.Check2[8]->setChecked(false); });
        ASSERT_FALSE(gUpperCase);
    }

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

    EXPECT_EQ(stored(QStringLiteral("SELECT G07 FROM QENPRIM WHERE ND=?"), {copy}).toString(), nd);
    EXPECT_EQ(stored(QStringLiteral("SELECT G022 FROM QENDOP WHERE ND=? AND G32=2"), {copy}).toString(),
              u("ООО Вектор г. Москва, ул. Тверская"));
    EXPECT_EQ(count(QStringLiteral("SELECT G32 FROM QENDOP WHERE ND=?"), {copy}), 2);
    expectSameDocument(copy, nd);
}

// A new declaration opens in XML mode: the user types the structured addresses of boxes 2 and 8
// and a presented document into the grid of box 44, and saves (the mode is stored with it). Its
// DBF file set carries the addresses in their columns and the document in the plain column of
// box 44. Writing the old format made plain mode the default; opened again from the journal, the
// declaration still shows its fragments with what was typed.
TEST_F(DiskExchange, ADeclarationTypedInXmlModeGoesToDiskWithItsAddressesAndBox44)
{
    gProcessFirmsOnUnload = false;
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    ASSERT_TRUE(box<QCheckBox>("chkXmlView_2")->isChecked());
    const std::pair<const char *, QString> typed[] = {
        {"tExporter_17", u("Москва")}, {"tExporter_18", u("ул. Тверская, 1")},
        {"tExporter_20", u("Минск")},  {"tExporter_19", u("пр. Победителей 7")},
    };
    for (const auto &[name, text] : typed) {
        type(control(name), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    type(box<QPlainTextEdit>("tGoods_0"), u("Станки"));
    typeGridRow(box<TDBGrid>("grdPresDocs"), {{QStringLiteral("DocCode"), QStringLiteral("02015")},
                                              {QStringLiteral("DocNum"), u("CMR-1")}});
    trigger("cmdSave");
    EXPECT_EQ(stored(QStringLiteral("SELECT FormXml FROM QENPRIM WHERE ND=?"), {nd}).toString(), QStringLiteral("2"));

    writeToDisk(exchange);
    EXPECT_EQ(answers.texts().last(), u("Запись на диск завершена"));
    const struct
    {
        const char *column;
        const char *text;
    } written[] = {{"G02_CITY", "МОСКВА"}, {"G02_STR", "УЛ. ТВЕРСКАЯ, 1"}, {"G08_CITY", "МИНСК"}, {"G08_STR", "ПР. ПОБЕДИТЕЛЕЙ 7"}};
    for (const auto &w : written)
        EXPECT_EQ(column(file("DECL01.DBF"), w.column), QStringList {u(w.text)}) << w.column;
    EXPECT_EQ(column(file("DOBL01.DBF"), "G442"), QStringList {u("CMR-1")});
    ASSERT_FALSE(ConfigClass::CustomsXml()); // the old format chosen in the write dialog

    closeDocumentWindows();
    openFromJournal(nd);
    ASSERT_TRUE(declarationForm());
    EXPECT_TRUE(box<QCheckBox>("chkXmlView_8")->isChecked());
    for (const auto &[name, text] : typed) {
        EXPECT_TRUE(control(name)->isVisible()) << name;
        EXPECT_EQ(box<QLineEdit>(name)->text(), text) << name;
    }
    EXPECT_EQ(gridRows(box<TDBGrid>("grdPresDocs"), {QStringLiteral("DocNum")}), QStringList {u("DocNum=CMR-1")});
}

// The files below a folder, as paths relative to it.
static QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// On a fresh install, whose program folder holds only what was shipped, a new user's first "Записать
// на диск" offers customs XML; switched to the dBASE set, it writes it through working copies in the
// temporary folder, leaves none behind and puts texts into capitals as the
// settings start; the set read back with "Прочитать с диска" lands in the
// archive file.
TEST_F(DiskExchange, AFreshInstallWritesADeclarationToDiskAndReadsItBack)
{
    const QString program = AppFolders::programDir();
    const QStringList shipped = filesBelow(program);
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    type(box<QLineEdit>("Gr06"), QStringLiteral("7"));
    type(box<QLineEdit>("Gr18_0"), u("а123вс77"));
    type(box<QPlainTextEdit>("tGoods_0"), u("Станки токарные"));
    trigger("cmdSave");

    bool xmlOffered = false;
    FileDialogSeam::setFolderPicker([this](const QString &, const QString &) { return exchange; });
    frmCustDbfParams::setAnswerer([&xmlOffered](frmCustDbfParams &dialog) {
        xmlOffered = !dialog.chkUseOldBeforeXML->isHidden() && !dialog.chkUseOldBeforeXML->isChecked();
        if (xmlOffered)
            dialog.chkUseOldBeforeXML->click();
        dialog.cmdDir->click();
        dialog.cmdOkCancel[0]->click();
    });
    trigger("mnuFileDiskWrite");
    frmCustDbfParams::setAnswerer({});
    EXPECT_TRUE(xmlOffered) << "the write dialog did not offer customs XML";
    EXPECT_EQ(answers.texts(), QStringList {u("Запись на диск завершена")});
    EXPECT_EQ(column(file("DECL01.DBF"), "ND"), QStringList {nd});
    EXPECT_EQ(column(file("DECL01.DBF"), "G181"), QStringList {u("А123ВС77")});
    EXPECT_EQ(column(file("DOBL01.DBF"), "G32"), QStringList {QStringLiteral("1")});
    closeDocumentWindows();

    readFromDisk(file("DECL01.DBF"), {nd});
    const QString copy = gLastAddedNd;
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, nd);
    EXPECT_EQ(filesBelow(program), shipped) << "the program folder was written to";
    const QString temp = mdlDirAndFileUtilities::TempDirectory();
    EXPECT_EQ(QDir(temp).entryList({QStringLiteral("TEMP*")}, QDir::Files), QStringList()) << temp.toStdString();

    // The rows as another connection finds them in the archive file.
    Database archive;
    Database::Options readOnly;
    readOnly.readOnly = true;
    ASSERT_TRUE(archive.open(gArchiveDb->fileName(), readOnly));
    auto header = Recordset::open(archive, QStringLiteral("SELECT G06, G07, G181 FROM QENPRIM WHERE ND=?"),
                                  Recordset::Snapshot, {copy});
    ASSERT_TRUE(header && header->recordCount() == 1);
    EXPECT_EQ(header->valueAt(0, 0).toInt(), 7);
    EXPECT_EQ(header->valueAt(0, 1).toString(), nd);
    EXPECT_EQ(header->valueAt(0, 2).toString(), u("А123ВС77"));
    auto goods = Recordset::open(archive, QStringLiteral("SELECT G32, G312 FROM QENDOP WHERE ND=?"), Recordset::Snapshot, {copy});
    ASSERT_TRUE(goods && goods->recordCount() == 1);
    EXPECT_EQ(goods->valueAt(0, 0).toInt(), 1);
    EXPECT_EQ(goods->valueAt(0, 1).toString(), u("Станки токарные"));
}

// Every box the declaration set carries, header and goods, comes back from
// the files as it was stored.
TEST_F(DiskExchange, EveryBoxOfTheSetComesBackFromTheFiles)
{
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    addGoodsItem();
    trigger("cmdSave");
    closeDocumentWindows();
    // Keys, the kind's own codes and the counts of items and sheets keep what the program gave them.
    const QStringList keys {QStringLiteral("ND"),   QStringLiteral("G07"), QStringLiteral("G32"),  QStringLiteral("G011"),
                            QStringLiteral("G0131"), QStringLiteral("G05"), QStringLiteral("G031"), QStringLiteral("G032")};
    keepLetterCase();
    fillMappedColumns("DECL", QStringLiteral("QENPRIM"), nd, keys);
    fillMappedColumns("DOBL", QStringLiteral("QENDOP"), nd, keys);
    openFromJournal(nd);
    ASSERT_EQ(window().ND(), nd);

    writeToDisk(exchange);
    EXPECT_EQ(answers.texts().last(), u("Запись на диск завершена")) << answers.texts().join(u("|")).toStdString();
    closeDocumentWindows();
    readFromDisk(file("DECL01.DBF"), {nd});
    const QString copy = gLastAddedNd;
    ASSERT_NE(copy, nd);

    expectSameDocument(copy, nd);
    const QStringList own {QStringLiteral("ND"), QStringLiteral("Counter"), QStringLiteral("DeclGuid"),
                           QStringLiteral("Status"), QStringLiteral("G07")};
    EXPECT_GT(rowsOf(QStringLiteral("QENPRIM"), nd, QStringLiteral("ND"), own).join(QString()).count(u("Знач")), 50);
    EXPECT_EQ(count(QStringLiteral("SELECT G32 FROM QENDOP WHERE ND=?"), {copy}), 2);
    expectCopyWritesTheSameSet(copy);
}

// Without a document window the documents to write are chosen in the journal
// of the current kind; each transit kind writes its own set, and an import's
// empty box 21 carries box 18.
TEST_F(DiskExchange, DocumentsChosenInTheJournalOfEachTransitKindAreWrittenAsItsSet)
{
    for (int kind = 0; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        const QString first = newDocument(kind);
        type(box<QLineEdit>("Gr18_0"), u("А123ВС77"));
        trigger("cmdSave");
        const QString second = newDocument(kind);
        const QString third = newDocument(kind);
        type(box<QPlainTextEdit>("tGoods_0"), u("Товар"));
        trigger("cmdSave");
        closeDocumentWindows();
        ASSERT_EQ(window().DocId(), kind);

        const QString folder = home.filePath(QStringLiteral("kind%1").arg(kind));
        QDir().mkpath(folder);
        writeToDisk(folder, {first, third});
        EXPECT_EQ(answers.texts().last(), u("Запись на диск завершена"));
        const QString main = folder + QStringLiteral("/DECL0%1.DBF").arg(kind + 1);
        EXPECT_EQ(column(main, "ND"), (QStringList {first, third}));
        EXPECT_EQ(column(folder + QStringLiteral("/DOBL0%1.DBF").arg(kind + 1), "ND"), (QStringList {first, third}));
        EXPECT_EQ(column(main, "G211").value(0), kind == 1 ? u("А123ВС77") : QString());
        EXPECT_EQ(column(main, "G181").value(0), u("А123ВС77"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2) << QDir(folder).entryList().join(u(" ")).toStdString();
        Q_UNUSED(second);
    }
}

// A set made by hand from the byte layout of the shipped files is read from
// the main window under a new number and written back byte for byte, but
// the archive number the file carries.
TEST_F(DiskExchange, AHandMadeSetIsReadAndWrittenBackByteForByte)
{
    const QString nd = QStringLiteral("99999999/201226/0000042");
    const QString reg = QStringLiteral("10210000/201226/0001234");
    const QString sender = u("ООО \"Ромашка\", ") + QString(600, QChar(0x0416)) + u(" конец");
    QMap<QString, QString> header {
        {u("ND"), nd}, {u("G07"), reg}, {u("G542"), u("20261220")}, {u("G032"), u("2")}, {u("G011"), u("ЭК")},
        {u("G0131"), u("ВТТ")}, {u("G06"), u("12.5000")}, {u("ONLYONEGDS"), u("F")}, {u("G022"), sender},
        {u("G05"), u("2")}, {u("G181"), u("А123ВС77")}, {u("G541"), u("Склад")}, {u("REG_TIME"), u("10:15")},
        {u("FAGENTDRIV"), u("F")}, {u("ONCE_ADM"), u("2")}}; // the flags as the program writes "no"
    // The goods rows carry the sender on one line, in its letters as they stand (the upper-case
    // rule is switched off below).
    const QString senderLine = sender.left(254);
    QList<QMap<QString, QString>> goods {
        {{u("ND"), nd}, {u("G32"), u("1")}, {u("G031"), u("1")}, {u("G032"), u("2")}, {u("G312"), u("Станки ") + QString(300, QLatin1Char('A'))},
         {u("G33"), u("8458110000")}, {u("G35"), u("10.1250")}, {u("G022"), senderLine}},
        {{u("ND"), nd}, {u("G32"), u("2")}, {u("G031"), u("2")}, {u("G032"), u("2")}, {u("G312"), u("Фрезы")},
         {u("G33"), u("8207700000")}, {u("G35"), u("0.0010")}, {u("G022"), senderLine}}};
    keepLetterCase();
    DbfFixture::write(file("DECL01.DBF"), handMadeSet("DECL", {header}));
    DbfFixture::write(file("DOBL01.DBF"), handMadeSet("DOBL", goods));
    newDocument(0); // the journal of the set's kind is current
    closeDocumentWindows();

    readFromDisk(file("DECL01.DBF"), {nd});
    EXPECT_EQ(chooserListed, QStringList {nd});
    const QString copy = gLastAddedNd;
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, nd);
    EXPECT_EQ(stored(QStringLiteral("SELECT G022 FROM QENPRIM WHERE ND=?"), {copy}).toString(), sender);
    EXPECT_EQ(stored(QStringLiteral("SELECT G07 FROM QENPRIM WHERE ND=?"), {copy}).toString(), reg);
    EXPECT_EQ(stored(QStringLiteral("SELECT G542 FROM QENPRIM WHERE ND=?"), {copy}).toDate(), QDate(2026, 12, 20));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT G06 FROM QENPRIM WHERE ND=?"), {copy}).toDouble(), 12.5);
    EXPECT_EQ(stored(QStringLiteral("SELECT group_concat(G35, ';') FROM QENDOP WHERE ND=? ORDER BY G32"), {copy}).toString(),
              u("10.125;0.001"));

    expectCopyWritesTheSameSet(copy);
}

// A set from another program: its main file in code page 1251 with the page
// only in a .cpg file beside it, a goods weight that is no number. The texts
// come in whole, the read lists the weight it could not read and keeps the
// document as the user chooses.
TEST_F(DiskExchange, ASetFromAnotherProgramIsReadInItsPageWithWhatItCannotReadListed)
{
    const QString nd = QStringLiteral("99999999/201226/0000043");
    const QString sender = u("ООО \"Ромашка\", Москва");
    QMap<QString, QString> header {{u("ND"), nd}, {u("G07"), u("10210000/201226/0001235")}, {u("G542"), u("20261220")},
                                   {u("G011"), u("ЭК")}, {u("G022"), sender}, {u("G05"), u("2")}};
    QList<QMap<QString, QString>> goods {
        {{u("ND"), nd}, {u("G32"), u("1")}, {u("G312"), u("Станки")}, {u("G35"), u("10,1.25")}},
        {{u("ND"), nd}, {u("G32"), u("2")}, {u("G312"), u("Фрезы")}, {u("G35"), u("0.0010")}}};
    DbfFixture::write(file("DECL01.DBF"), handMadeSet("DECL", {header}, CodePage::Page::Cp1251, 0));
    DbfFixture::write(file("DECL01.cpg"), "ANSI 1251");
    DbfFixture::write(file("DOBL01.DBF"), handMadeSet("DOBL", goods));
    newDocument(0);
    closeDocumentWindows();

    QStringList listed;
    frmListMessages::setAnswerer([&](frmListMessages &list) { listed << list.Text1->toPlainText().split('\n'); });
    answers.push(MessageSeam::Yes); // keep the document read
    readFromDisk(file("DECL01.DBF"), {nd});
    frmListMessages::setAnswerer({});
    EXPECT_EQ(chooserListed, QStringList {nd});
    EXPECT_EQ(listed, QStringList {u("Файл ") + file("DOBL01.DBF")
                                   + u(", запись 1, поле G35: значение \"10,1.25\" не является числом и не прочитано.")});
    const QString copy = gLastAddedNd;
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(stored(QStringLiteral("SELECT G022 FROM QENPRIM WHERE ND=?"), {copy}).toString(), sender);
    EXPECT_EQ(stored(QStringLiteral("SELECT G011 FROM QENPRIM WHERE ND=?"), {copy}).toString(), u("ЭК"));
    EXPECT_EQ(stored(QStringLiteral("SELECT group_concat(G312 || '=' || IFNULL(G35, '-'), ';') FROM QENDOP WHERE ND=? ORDER BY G32"),
                     {copy}).toString(),
              u("Станки=-;Фрезы=0.001"));
}

// A write that is cancelled, or asks for customs XML where no transformation is installed
// (this home's program folder holds none), writes nothing and never reports a finished write; a
// read with no file picked stores nothing.
TEST_F(DiskExchange, CancelledOrImpossibleExchangesChangeNothing)
{
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    const QString done = u("Запись на диск завершена");

    frmCustDbfParams::setAnswerer([](frmCustDbfParams &dialog) { dialog.cmdOkCancel[1]->click(); });
    trigger("mnuFileDiskWrite");
    EXPECT_FALSE(answers.texts().contains(done));

    FileDialogSeam::setFolderPicker([this](const QString &, const QString &) { return exchange; });
    frmCustDbfParams::setAnswerer([](frmCustDbfParams &dialog) {
        EXPECT_FALSE(dialog.chkUseOldBeforeXML->isChecked()); // the program starts with customs XML
        dialog.cmdDir->click();
        dialog.cmdOkCancel[0]->click();
    });
    trigger("mnuFileDiskWrite");
    frmCustDbfParams::setAnswerer({});
    ASSERT_FALSE(answers.texts().isEmpty());
    EXPECT_TRUE(answers.texts().last().startsWith(u("Не найдена схема выгрузки."))) << answers.texts().last().toStdString();
    EXPECT_FALSE(answers.texts().contains(done));
    EXPECT_TRUE(QDir(exchange).entryList(QDir::Files).isEmpty()) << QDir(exchange).entryList().join(u(" ")).toStdString();

    closeDocumentWindows();
    const int documents = count(QStringLiteral("SELECT ND FROM QENPRIM"));
    FileDialogSeam::setFilesPicker([](const QString &, const QString &, const QString &, bool) { return QStringList(); });
    trigger("mnuFileDiskRead");
    EXPECT_EQ(count(QStringLiteral("SELECT ND FROM QENPRIM")), documents);
    EXPECT_EQ(window().ND(), nd);
}

// Box B of the set carries the vehicle numbers of box 18 from the declaration's
// transport rows, as many as box 18 counts.
TEST_F(DiskExchange, TheSetCarriesTheVehicleNumbersOfBox18)
{
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    trigger("cmdSave");
    closeDocumentWindows();
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE QENPRIM SET G183 = '2' WHERE ND = ?"), {nd}));
    ASSERT_TRUE(gArchiveDb->execute(u("INSERT INTO GTDDKD (ND, NGR, NTRANS) VALUES (?, '18', 'А1'), (?, '21', 'С3'), "
                                      "(?, '18', 'В2')"),
                                    {nd, nd, nd}));
    writeToDisk(exchange, {nd});
    EXPECT_EQ(column(file("DECL01.DBF"), "GB1"), QStringList {u("А1 В2")});
}
