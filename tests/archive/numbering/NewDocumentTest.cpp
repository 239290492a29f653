/*
 * Checks how a new document comes into being, at two levels. The first fixture puts a single
 * header row through InitNewDocumentRecord and reads back the defaults it received. The second
 * runs NewDocument as a whole: an answerer fills the dialog from a Request, others answer the
 * contract window and the journal chooser, and the resulting rows and the current number in nd are
 * examined. The order of the questions is kept in log, and what the chooser was asked in asked.
 * For the warehouse and declaration ways NewDocument only reports the choice; the caller makes the
 * document and then calls the matching Finish function.
 */
#include "NewDocumentHome.h"

#include "documents/boxes/mdlGrafaTemplates.h"
#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/numbering/mdlGoodsNewDocument.h"
#include "platform/finance/FinanceData.h"
#include "platform/finance/FinanceWindow.h"
#include "shell/links/clsZAVFinance.h"
#include "shell/settings/ARMUserClass.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"
#include "foundation/db/Recordset.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopedValueRollback>

namespace {

// Must agree with the clock of the temporary home, as "<today>" is compared against it.
const QDate kToday(2026, 12, 21);

// One kind of document with the header table it goes to and the columns to look at. Columns not
// listed are not checked.
struct DefaultsCase
{
    int kind;
    const char *table;
    const char *key;
    // column=value pairs; "<null>" for a column left empty, "<today>" for today's date
    std::vector<std::pair<const char *, const char *>> expected;
};

// The four carnet kinds differ in where Russia, 643, is filled in: kind 5 gets it in G15C, 6 in
// G17C, 8 in both and 7 in neither. JournalType is the kind less 5, so 8 gives 3. Kind 11 expects
// its dates and DeclGuid to stay empty.
const DefaultsCase kDefaults[] = {
    {0, "QENPRIM", "ND",
     {{"G011", "ЭК"}, {"G0131", "ВТТ"}, {"TypeQEN", "ЭК"}, {"G05", "1"}, {"MODIFIED_D", "<today>"},
      {"G542", "<today>"}, {"REG_TIME", "10:30"}}},
    {2, "QENPRIM", "ND", {{"G011", "ТР"}, {"G0131", "МТТ"}, {"TypeQEN", "ТР"}}},
    {8, "jTIR_XX", "ND",
     {{"JournalType", "3"}, {"G15C_ABC2", "RU"}, {"G15C", "643"}, {"G17C_ABC2", "RU"}, {"G17C", "643"},
      {"Dest_CountryCode", "RU"}, {"CODELNP_O", "10210000"}, {"REG_TIME", "10:30"}, {"G542", "<today>"}}},
    {7, "jTIR_XX", "ND",
     {{"JournalType", "2"}, {"G15C", "<null>"}, {"G17C", "<null>"}, {"Dest_CountryCode", "RU"}}},
    {5, "jTIR_XX", "ND", {{"G15C", "643"}, {"G17C", "<null>"}}},
    {6, "jTIR_XX", "ND", {{"G15C", "<null>"}, {"G17C", "643"}}},
    {10, "jTIR6", "ND", {{"CODELNP_O", "10210000"}, {"G542", "<today>"}, {"MODIFIED_D", "<today>"}}},
    {9, "jPRIL6", "ND", {{"TransitCase", "В"}, {"G011", "<null>"}, {"G542", "<today>"}}},
    {14, "jPRIL6", "ND", {{"TransitCase", "М"}, {"G011", "ТР"}, {"MODIFIED_D", "<today>"}}},
    {15, "I15_HEADER", "IE015ID",
     {{"DH_DATE", "<today>"}, {"DH_EXPCNT", "643"}, {"DH_DSTCNTR", "643"}, {"DH_VRKPLCE", "RU"},
      {"DeclGuid", "<null>"}}},
    {11, "jPRIL8", "ND", {{"G542", "<null>"}, {"MODIFIED_D", "<null>"}, {"DeclGuid", "<null>"}}},
};

// Turns a stored value into the notation of the table above. Null and an empty text stay distinct,
// as "<null>" and "".
QString shown(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    // Only midnight counts as today, so a date column that also received the time of day would
    // fail the comparison.
    if (v.typeId() == QMetaType::QDateTime && v.toDateTime() == QDateTime(kToday, QTime(0, 0)))
        return QStringLiteral("<today>");
    return v.toString();
}

} // namespace

// Tests the defaults alone, without dialog, numbering or contract.
class InitNewDocumentRecordTest : public NewDocumentHome
{
protected:
    // A new header row of the kind with the defaults; keepExisting over the given preset values.
    void addRecord(const QString &table, const QString &key, int recordKind, bool keepExisting,
                   const QVariantMap &preset = {})
    {
        // The condition is never true, so the recordset opens empty and serves only for adding a
        // row.
        auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1=0"));
        ASSERT_TRUE(rs && rs->addNew());
        rs->setValue(key, QStringLiteral("N1"));
        for (auto it = preset.begin(); it != preset.end(); ++it)
            ASSERT_TRUE(rs->setValue(it.key(), it.value())) << it.key().toStdString();
        // The defaults are set after the preset values and before update. Only in this order does
        // keepExisting have something to keep, and the row is stored once with both.
        mdlGoods::InitNewDocumentRecord(*rs, recordKind, keepExisting);
        ASSERT_TRUE(rs->update());
    }
};

TEST_F(InitNewDocumentRecordTest, EachKindGetsItsDefaults)
{
    for (const DefaultsCase &c : kDefaults) {
        SCOPED_TRACE(c.kind);
        const QString table = QString::fromLatin1(c.table);
        const QString key = QString::fromLatin1(c.key);
        // Several kinds share a table, and the row always gets the key N1. Emptying the table
        // first leaves exactly one row, so the query below needs no condition.
        run(QStringLiteral("DELETE FROM ") + table);
        addRecord(table, key, c.kind, false);
        for (const auto &[column, expected] : c.expected)
            EXPECT_EQ(shown(value(QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM ")
                                  + table)),
                      QString::fromUtf8(expected))
                << column;
    }
    // Four cases went to jTIR_XX, each after a delete; the row left is that of the last one, kind
    // 6. Its identifier must be in capitals, without braces.
    const QString guid = text(QStringLiteral("SELECT DeclGuid FROM jTIR_XX"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(guid)
                    .hasMatch())
        << guid.toStdString();
    EXPECT_TRUE(answers.shown().isEmpty()); // columns the tables lack are passed over silently
}

TEST_F(InitNewDocumentRecordTest, ExchangeRecordsKeepWhatTheyCarry)
{
    // Kind 1 is given a row that claims to be something else. TypeQEN keeps its ПР, as do the
    // identifier, place, date and time, while G011 is still set to ИМ from the kind.
    addRecord(QStringLiteral("QENPRIM"), QStringLiteral("ND"), 1, true,
              {{QStringLiteral("DeclGuid"), QStringLiteral("GUID-1")},
               {QStringLiteral("TypeQEN"), QStringLiteral("ПР")},
               {QStringLiteral("G541"), QStringLiteral("своё место")},
               {QStringLiteral("G542"), QDateTime(QDate(2026, 1, 5), QTime(0, 0))},
               {QStringLiteral("REG_TIME"), QStringLiteral("09:15")},
               {QStringLiteral("G05"), 0}});
    EXPECT_EQ(text(QStringLiteral("SELECT DeclGuid || '|' || TypeQEN || '|' || G541 || '|' || REG_TIME FROM QENPRIM")),
              QStringLiteral("GUID-1|ПР|своё место|09:15"));
    EXPECT_EQ(value(QStringLiteral("SELECT G542 FROM QENPRIM")).toDate(), QDate(2026, 1, 5));
    // Not everything is kept: the date of change is today's, and the G05 of 0 brought along
    // becomes 1.
    EXPECT_EQ(value(QStringLiteral("SELECT MODIFIED_D FROM QENPRIM")).toDate(), kToday);
    EXPECT_EQ(text(QStringLiteral("SELECT G05 || G011 || G0131 FROM QENPRIM")), QStringLiteral("1ИМВТТ"));
}

TEST_F(InitNewDocumentRecordTest, ANewRecordTakesTheWorkplaceAndTheBorderPointWhereEmpty)
{
    // The rollback gives the global its former value back even when an assertion ends the test
    // early.
    const QScopedValueRollback<QString> point(gBorderPointId, QStringLiteral("10612"));
    ARMUser().setPlace(QStringLiteral("Забайкальск"));
    ARMUser().setFirmName(QStringLiteral("ООО Брокер"));
    ARMUser().setFirmAdress(QStringLiteral("ул. Мира, 1"));
    addRecord(QStringLiteral("QENPRIM"), QStringLiteral("ND"), 0, false);
    // The place, the firm's name and its address are joined with single blanks.
    EXPECT_EQ(text(QStringLiteral("SELECT G541 FROM QENPRIM")), QStringLiteral("Забайкальск ООО Брокер ул. Мира, 1"));
    addRecord(QStringLiteral("jTIR_XX"), QStringLiteral("ND"), 8, false);
    EXPECT_EQ(text(QStringLiteral("SELECT DESIGN_PPP FROM jTIR_XX")), QStringLiteral("10612"));
    // A code already there stays.
    addRecord(QStringLiteral("jPRIL6"), QStringLiteral("ND"), 9, true, {{QStringLiteral("DESIGN_PPP"), QStringLiteral("10702")}});
    EXPECT_EQ(text(QStringLiteral("SELECT DESIGN_PPP FROM jPRIL6")), QStringLiteral("10702"));
    // The workplace's user data is shared by all tests and has no rollback here, so it is emptied
    // by hand.
    ARMUser().setPlace(QString());
    ARMUser().setFirmName(QString());
    ARMUser().setFirmAdress(QString());
}

TEST_F(InitNewDocumentRecordTest, AnExchangeRecordWithoutAGuidGetsANewOne)
{
    addRecord(QStringLiteral("QENPRIM"), QStringLiteral("ND"), 1, true, {{QStringLiteral("TypeQEN"), QStringLiteral("ПР")}});
    // 32 hexadecimal digits and four hyphens make 36 characters.
    EXPECT_EQ(text(QStringLiteral("SELECT DeclGuid FROM QENPRIM")).size(), 36);
}

TEST_F(InitNewDocumentRecordTest, NamesComeFromTheReferenceData)
{
    const QString file = home.filePath(QStringLiteral("NSI.db"));
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), file));
    // Names are looked up through this global, so it has to be open before the record is made.
    gReferenceDb = std::make_unique<Database>();
    ASSERT_TRUE(gReferenceDb->open(file));
    addRecord(QStringLiteral("QENPRIM"), QStringLiteral("ND"), 0, false,
              {{QStringLiteral("G531"), QStringLiteral("10216000")}, {QStringLiteral("STATIONOFF"), QStringLiteral("034405")}});
    // In SQL, joining anything with NULL gives NULL. Without coalesce the missing RWSNAME would
    // wipe out the two names that were found.
    EXPECT_EQ(text(QStringLiteral("SELECT G53 || '|' || SToffname || '|' || coalesce(RWSNAME, '') FROM QENPRIM")),
              QStringLiteral("Балтийская таможня|Бусловская|")); // no station of arrival: no name

    // a name already there stays
    run(QStringLiteral("DELETE FROM QENPRIM"));
    addRecord(QStringLiteral("QENPRIM"), QStringLiteral("ND"), 0, false,
              {{QStringLiteral("G531"), QStringLiteral("10216000")}, {QStringLiteral("G53"), QStringLiteral("свой")}});
    EXPECT_EQ(text(QStringLiteral("SELECT G53 FROM QENPRIM")), QStringLiteral("свой"));
    // The base fixture closes only the archive, so the reference data must be closed here.
    gReferenceDb.reset();
    EXPECT_TRUE(answers.shown().isEmpty());
}

// Runs mdlGoods::NewDocument from the first question to the stored rows. A test sets request,
// dialogOk and switchTo beforehand and then reads the tables, nd, log and asked.
class NewDocumentTest : public NewDocumentHome
{
protected:
    // What the user chooses in the new-document dialog.
    struct Request
    {
        // The defaults describe a plain blank document; a test changes only the fields it is
        // about.
        int fromType = frmNewDoc::ModeNewDoc;
        bool withGoods = false;
        bool useRefNumFromSample = false;
        bool groupTnved = false;
        bool filterDoc44 = false;
        bool filterDup = false;
        QDate newDate;
        QString customsCode;
    };

    void SetUp() override
    {
        NewDocumentHome::SetUp();
        request.newDate = QDate(2026, 12, 19);
        request.customsCode = QStringLiteral("10210000");
        // Every way of the dialog is offered.
        frmNewDoc::services().isConvAvailable = [](int) { return true; };
        // The request is read when the dialog opens and not here, so a test can still change it
        // after SetUp and between two calls of NewDocument.
        frmNewDoc::setAnswerer([this](frmNewDoc &f) {
            log << QStringLiteral("dialog");
            if (!dialogOk) {
                f.cmdCancel->click();
                return;
            }
            // The journal is switched before a way is clicked, because a change of journal can
            // close ways and fall back to the blank document. With -1 the dialog keeps the journal
            // it opened with.
            if (switchTo >= 0)
                f.SetJournal(switchTo);
            f.txtCustCode->setText(request.customsCode);
            f.tDate->setText(request.newDate.toString(QStringLiteral("dd.MM.yyyy")));
            // A click on a disabled option has no effect. A way that is not offered therefore
            // leaves the dialog on the blank document.
            f.optFromType[request.fromType]->click();
            f.chkWithDop->setChecked(request.withGoods);
            f.chkUseRefNum->setChecked(request.useRefNumFromSample);
            f.chkGroupTnved->setChecked(request.groupTnved);
            f.chkFilterDoc44->setChecked(request.filterDoc44);
            f.chkFilterDup->setChecked(request.filterDup);
            f.cmdOK->click();
        });
    }
    void TearDown() override
    {
        // The contract window's answerer refers to this fixture, so it must not outlive it. The
        // loaded finance data and its directory are dropped for the same reason: the next test
        // starts without contracts.
        FinanceWindow::setAnswerer({});
        ZAVFinance().FreeFinance();
        gFinanceDir.clear();
        NewDocumentHome::TearDown();
    }
    // The finance program with one contract, which the user chooses (or closes the choice without one).
    void offerContract(const QString &number, const QDate &date, bool chosen = true)
    {
        // Sets up a finance directory in the home with an empty finance.dll and a book of one
        // contract. Calling it again replaces the book.
        gFinanceDir = home.filePath(QStringLiteral("fin"));
        QDir().mkpath(gFinanceDir);
        QFile(gFinanceDir + QStringLiteral("/finance.dll")).open(QIODevice::WriteOnly);
        FinanceData::Book book;
        book.contracts = {{number, date, QStringLiteral("ООО Ромашка")}};
        ASSERT_TRUE(FinanceData::write(gFinanceDir, book));
        ZAVFinance().FreeFinance(); // the program reads its book again
        FinanceWindow::setAnswerer([this, chosen](FinanceWindow &w) {
            // Logged whether or not a contract is taken, so the log shows that the question was
            // asked and when.
            log << QStringLiteral("contract");
            if (chosen)
                w.choose();
            else
                w.reject();
        });
    }
    int headers(const QString &table = QStringLiteral("QENPRIM"))
    {
        return value(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    // The journal chooser answers with chosen, and what it was asked is kept.
    void answerChooser(const QString &chosen)
    {
        ChoiceDocForm::setAnswerer([this, chosen](ChoiceDocForm &chooser) {
            // Choice serves both ways: it arrives with the number proposed and leaves with the one
            // chosen. It must be recorded before it is overwritten.
            asked << ChoiceDocFormRuns::DocumentChoice {chooser.nTypeArcDoc, chooser.Choice, chooser.PurposeOfSelection,
                                                        chooser.IsGTD};
            chooser.Choice = chosen;
        });
    }

    Request request;
    bool dialogOk = true;
    int switchTo = -1;
    QStringList log;
    QList<ChoiceDocFormRuns::DocumentChoice> asked;
};

TEST_F(NewDocumentTest, BlankDeclarationIsNumberedDatedAndCarriesTheContract)
{
    offerContract(QStringLiteral("K-7"), QDate(2026, 12, 15));
    const QString prefix = mdlGrafaTemplates::SamplePrefix(mdlGrafaTemplates::SampleTableId(), QStringLiteral("QENPRIM"));
    // Stored sample values fill a blank document. G19 must arrive in it, while the sample's date
    // of 2020 has to give way to the date from the dialog.
    mdlGrafaTemplates::SaveSampleString(prefix, QStringLiteral("G19"), QStringLiteral("образец"));
    mdlGrafaTemplates::SaveSampleString(prefix, QStringLiteral("G542"), QStringLiteral("01.01.2020"));
    // A post other than the workstation's 10210000 shows that the number is built from what the
    // dialog says.
    request.customsCode = QStringLiteral("10210020");

    ASSERT_TRUE(mdlGoods::NewDocument());
    // The contract is asked for before the dialog opens.
    EXPECT_EQ(log, QStringList({"contract", "dialog"}));
    EXPECT_EQ(nd, number(1, QStringLiteral("10210020"))) << "the journal's first number at the post of the dialog";
    const QVariantList key {nd};
    EXPECT_EQ(text(QStringLiteral("SELECT TypeQEN || G011 || '|' || G19 || '|' || DeclContractNum FROM QENPRIM WHERE ND=?"), key),
              QStringLiteral("ЭКЭК|образец|K-7"));
    EXPECT_EQ(value(QStringLiteral("SELECT G542 FROM QENPRIM WHERE ND=?"), key).toDate(), QDate(2026, 12, 19));
    EXPECT_EQ(value(QStringLiteral("SELECT DeclContractDate FROM QENPRIM WHERE ND=?"), key).toDate(), QDate(2026, 12, 15));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(NewDocumentTest, CancelledDialogMakesNothingAndACancelledContractLeavesItEmpty)
{
    // The finance program is there, but its window is closed without a choice. That alone must not
    // stop the document; only the cancelled dialog does.
    offerContract(QStringLiteral("K-7"), QDate(2026, 12, 15), false);
    dialogOk = false;
    EXPECT_FALSE(mdlGoods::NewDocument());
    EXPECT_EQ(headers(), 0);
    EXPECT_TRUE(nd.isEmpty());

    dialogOk = true;
    ASSERT_TRUE(mdlGoods::NewDocument());
    EXPECT_EQ(nd, number(1)) << "the cancelled dialog took no number";
    // Without a contract the number is an empty text, whereas the date is NULL.
    EXPECT_EQ(text(QStringLiteral("SELECT DeclContractNum FROM QENPRIM")), QStringLiteral(""));
    EXPECT_EQ(text(QStringLiteral("SELECT DeclContractDate FROM QENPRIM")), QStringLiteral("<null>"));
}

TEST_F(NewDocumentTest, ContractIsAskedOnlyForTransitDeclarations)
{
    // Contracts are on offer, yet for a carnet the log holds the dialog alone.
    kind = 8;
    offerContract(QStringLiteral("K-7"), QDate(2026, 12, 15));
    ASSERT_TRUE(mdlGoods::NewDocument());
    EXPECT_EQ(log, QStringList {QStringLiteral("dialog")});
    EXPECT_EQ(headers(QStringLiteral("jTIR_XX")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT G542 FROM jTIR_XX")).toDate(), QDate(2026, 12, 19));
}

TEST_F(NewDocumentTest, TheDialogsJournalIsTheKindOfTheNewDocument)
{
    kind = 0;
    // The main window stands on declarations, but the dialog changes to 15. The row must go to
    // I15_HEADER, with the dialog's date in that table's own column DH_DATE, and none to QENPRIM.
    switchTo = 15;
    ASSERT_TRUE(mdlGoods::NewDocument());
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(nd, QStringLiteral("00000000000001"));
    EXPECT_EQ(value(QStringLiteral("SELECT DH_DATE FROM I15_HEADER WHERE IE015ID=?"), {nd}).toDate(), QDate(2026, 12, 19));
}

TEST_F(NewDocumentTest, ATakenNextNumberIsNeverOverwritten)
{
    // taken by a declaration of another regime: the key is the table's, whatever the kind
    const QString next = upcoming();
    // The number about to be given is occupied by an import declaration. The new document has to
    // move on to another one, and the old row must keep its type and its text.
    run(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G19) VALUES (?, 'ИМ', 'old')"), {next});
    ASSERT_TRUE(mdlGoods::NewDocument());
    EXPECT_FALSE(nd.isEmpty());
    EXPECT_NE(nd, next);
    EXPECT_EQ(headers(), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT TypeQEN || G19 FROM QENPRIM WHERE ND=?"), {next}), QStringLiteral("ИМold"));
}

TEST_F(NewDocumentTest, NoNumberOrNoTablesIsAnError)
{
    kind = 100; // all declarations: no table of its own
    EXPECT_FALSE(mdlGoods::NewDocument());
    // Only the last message is compared, as others may come before it. If there was none, value
    // yields an empty text and the comparison simply fails.
    EXPECT_EQ(answers.texts().value(answers.texts().size() - 1), QStringLiteral("Ошибка при создании нового документа."));
    EXPECT_EQ(headers(), 0);
}

TEST_F(NewDocumentTest, ASampleCopyGetsTheDateAndOnlyTheContractChosenNow)
{
    // The sample carries a reference number in G07, an old date and an old contract besides the
    // ordinary text in G19, so that each can be seen to be kept or dropped.
    run(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G07, G542, DeclContractNum, G19) "
                       "VALUES ('S1', 'ЭК', 'REG', '2026-01-01 00:00:00', 'OLD', 'sample')"));
    run(QStringLiteral("INSERT INTO QENDOP (ND, G32, G33) VALUES ('S1', 1, 'A'), ('S1', 2, 'B')"));
    nd = QStringLiteral("S1");
    answerChooser(QStringLiteral("S1"));
    request.fromType = frmNewDoc::ModeFromArc;
    request.withGoods = false;

    // upcoming only looks ahead: the document made next receives this very number.
    const QString n2 = upcoming();
    ASSERT_TRUE(mdlGoods::NewDocument());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].purpose, 6);
    // The current document is proposed as the sample.
    EXPECT_EQ(asked[0].choice, QStringLiteral("S1"));
    EXPECT_EQ(nd, n2);
    // G07 is left out unless the dialog asks for it. The contract OLD is not inherited either; as
    // none was chosen now, an empty text takes its place.
    EXPECT_EQ(text(QStringLiteral("SELECT G07 FROM QENPRIM WHERE ND=?"), {n2}), QStringLiteral("<null>"));
    EXPECT_EQ(text(QStringLiteral("SELECT DeclContractNum FROM QENPRIM WHERE ND=?"), {n2}), QStringLiteral(""));
    EXPECT_EQ(text(QStringLiteral("SELECT G19 FROM QENPRIM WHERE ND=?"), {n2}), QStringLiteral("sample"));
    EXPECT_EQ(value(QStringLiteral("SELECT G542 FROM QENPRIM WHERE ND=?"), {n2}).toDate(), QDate(2026, 12, 19));
    // Without the goods the copy still has one of the sample's two items.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM QENDOP WHERE ND=?"), {n2}).toInt(), 1);

    // The second copy turns both options on: G07 comes along, so the joined text reads K-9REG, and
    // both goods items are copied. The contract's missing date is stored as NULL.
    offerContract(QStringLiteral("K-9"), QDate()); // a contract without a date
    request.useRefNumFromSample = true;
    request.withGoods = true;
    const QString n3 = upcoming();
    ASSERT_TRUE(mdlGoods::NewDocument());
    EXPECT_EQ(nd, n3);
    EXPECT_EQ(text(QStringLiteral("SELECT DeclContractNum || G07 FROM QENPRIM WHERE ND=?"), {n3}), QStringLiteral("K-9REG"));
    EXPECT_EQ(text(QStringLiteral("SELECT DeclContractDate FROM QENPRIM WHERE ND=?"), {n3}), QStringLiteral("<null>"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM QENDOP WHERE ND=?"), {n3}).toInt(), 2);

    answerChooser(QString()); // the chooser closed without a choice
    EXPECT_FALSE(mdlGoods::NewDocument());
    // Closing the chooser gives up the whole document: the previous copy stays current, and the
    // three headers are the sample and its two copies.
    EXPECT_EQ(nd, n3);
    EXPECT_EQ(headers(), 3);
}

TEST_F(NewDocumentTest, OtherWaysRunThroughTheirLinks)
{
    kind = 8;
    answerChooser(QString());
    // This way also goes through the journal chooser, but with purpose 10 instead of 6 and with no
    // number proposed. Closing it again makes no document.
    request.fromType = frmNewDoc::ModeFromTir6;
    EXPECT_FALSE(mdlGoods::NewDocument());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].purpose, 10);
    EXPECT_TRUE(asked[0].choice.isEmpty());

    kind = 0;
    request.fromType = frmNewDoc::ModeFromMxr;
    mdlGoods::WarehouseChoice warehouse;
    // No warehouse program: its way is not offered, and the dialog makes a blank document.
    EXPECT_TRUE(mdlGoods::NewDocument(false, &warehouse));
    EXPECT_FALSE(warehouse.chosen);
    offerContract(QStringLiteral("K-1"), QDate(2026, 12, 1));
    // The first argument is now true, and the way is open. False here does not mean cancelled: the
    // caller has to look at chosen to tell the two apart.
    EXPECT_FALSE(mdlGoods::NewDocument(true, &warehouse)); // the caller makes it
    ASSERT_TRUE(warehouse.chosen);
    // The date is handed over as text in the form dd.MM.yyyy.
    EXPECT_EQ(warehouse.newDate + QLatin1Char(' ') + warehouse.customsCode, QStringLiteral("19.12.2026 10210000"));
    // Plays the caller's part: a document made elsewhere, with a contract of its own, becomes the
    // current one. Finishing it must replace that contract with the one the user chose before the
    // dialog.
    run(QStringLiteral("INSERT INTO QENPRIM (ND, DeclContractNum) VALUES ('M1', 'theirs')"));
    nd = QStringLiteral("M1");
    mdlGoods::FinishWarehouseDocument(warehouse);
    EXPECT_EQ(text(QStringLiteral("SELECT DeclContractNum FROM QENPRIM WHERE ND='M1'")), QStringLiteral("K-1"));

    // The declaration program's way is the caller's too, with the dialog's filters and the contract.
    request.fromType = frmNewDoc::ModeFromVrk;
    request.groupTnved = true;
    request.filterDup = true; // boxes 40 and 44 alike
    mdlGoods::DeclarationChoice declaration;
    EXPECT_FALSE(mdlGoods::NewDocument(false, nullptr, &declaration));
    ASSERT_TRUE(declaration.chosen);
    // The digits stand in the order of the arguments: grouping on, the document filter off, and
    // both duplicate filters on from the single box.
    EXPECT_EQ(QStringLiteral("%1%2%3%4").arg(declaration.GroupTnved).arg(declaration.FilterDoc44).arg(declaration.FilterDup44)
                  .arg(declaration.FilterDup40),
              QStringLiteral("1011"));
    run(QStringLiteral("INSERT INTO QENPRIM (ND, DeclContractNum) VALUES ('V1', 'theirs')"));
    // The finishing call is not given a number, so nd has to point to the new document first.
    nd = QStringLiteral("V1");
    mdlGoods::FinishDeclarationDocument(declaration);
    EXPECT_EQ(text(QStringLiteral("SELECT DeclContractNum FROM QENPRIM WHERE ND='V1'")), QStringLiteral("K-1"));
}
