/*
 * Converts waybills, letters and border-station packages from the transport database into
 * declarations, and searches the letters journal by wagon and by train. The fixture's rows are
 * linked, so one SMGS serves several roads: directly, through the first letter, through the
 * package and through a train's wagon. A test installs answerers for the windows it expects,
 * starts a menu command or the package call, and then reads the results from the archive and the
 * transport database. Answerers and the package state are shared by the whole process and have to
 * be cleared between tests.
 */
#include "TransportDocumentsHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/chooser/FindLetterForm.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/ui/OptionsDialog.h"
#include "platform/rolvex/DocumentFactory.h"
#include "support/ZavIni.h"
#include "transport/conversions/mdlReadWritePackage.h"
#include "transport/links/mdlRolvex.h"
#include "transport/trains/NaturListForm.h"
#include "shell/commands/SchemaTemplates.h"
#include "window/QENMDIForm.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The program with a transport-documents database in its settings' folder: an SMGS from Brest to
// Moscow over the border station Бусловская with two wagons, a CMR, and two letters (an invoice and
// the SMGS, an invoice and the CMR).
class TransportConversions : public TransportDocumentsHome
{
protected:
    void SetUp() override
    {
        TransportDocumentsHome::SetUp();
        // The links matter more than the texts. Letter 1 joins INV-1 with SMGS 5, letter 2 joins
        // INV-2 with CMR 7, and package 3 holds INV-1 and SMGS 5. PackageContent keeps both keys
        // in one text column, told apart by doc_type. Changing an ID or a document number here
        // breaks the lookups of several tests.
        transpRows(u(
            "INSERT INTO SMGS (DOC_ID, DOC_N, G1_1, G5_1, G5_2, G3_1, G8_3) VALUES "
            "(5, 'С-5', 'ЗАВОД ВОСТОК', 'ТОРГОВЫЙ ДОМ', 'МОСКВА', '130006', '130006');"
            "INSERT INTO SMGS_STATIONS (DOC_ID, G07, ROAD_KOD, No) VALUES (5, '034406', 'РЖД', 1), (5, '130006', 'БЧ', 2);"
            "INSERT INTO SMGS_VAGONS (DOC_ID, VAGON) VALUES (5, '52011111'), (5, '52022222');"
            "INSERT INTO SMGS_CARGO (DOC_ID, G10, G11, MEST, KGUSER) VALUES (5, 'ящик', 'СТАНКИ', 4, 800);"
            "INSERT INTO CMR (DOC_ID, DOC_N, G1_1, G2_1, G16_1, G25) VALUES "
            "(7, 'CMR-7', 'ЭКСПОРТЕР', 'ИМПОРТЕР', 'АВТОПЕРЕВОЗЧИК', 'А123ВС77');"
            "INSERT INTO InvoicePrim (ND, NPP, InvoiceNo, Total, G221) VALUES ('INV-1', 1, '11', 100, '840'), "
            "('INV-2', 1, '22', 200, '840');"
            "INSERT INTO InvoiceDop (ND, NPP, G32, G33, G312, Price) VALUES ('INV-1', 1, 1, '8471300000', 'НОУТБУКИ', 100), "
            "('INV-2', 1, 1, '8528720000', 'ТЕЛЕВИЗОРЫ', 200);"
            "INSERT INTO POST_LETTER (ID, FILENAME, ND, SMGS_ID, CMR_ID) VALUES (1, 'letter-1.xml', 'INV-1', 5, NULL), "
            "(2, 'letter-2.xml', 'INV-2', NULL, 7);"
            "INSERT INTO Package (ID, Name) VALUES (3, 'ПАКЕТ 3');"
            "INSERT INTO PackageContent (Package_ID, DOC_ID, doc_type) VALUES (3, 'INV-1', 2), (3, '5', 1);"));
    }
    void TearDown() override
    {
        // Answerers may refer to a test's local variables, so they must not outlive it.
        // NaturListForm is not cleared here; the tests that use it do so themselves.
        OptionsDialog::setAnswerer({});
        FindLetterForm::setAnswerer({});
        Rolvex::PackageForm::setAnswerer({});
        mdlRolvex::CloseTrainState();
        // These accessors return references to shared state. Without the reset, the package opened
        // by one test would still be set when the next one starts.
        mdlRolvex::gDocPackageId() = -1;
        mdlRolvex::gDocPackageNd().clear();
        TransportDocumentsHome::TearDown();
    }

    // The option question answered with the option of index.
    static void chooseOption(int index)
    {
        // The index counts from 0 and is captured by value, so the answerer stays usable after
        // this function returns. It answers each option question until it is replaced or TearDown
        // clears it.
        OptionsDialog::setAnswerer([index](OptionsDialog &d) {
            d.Option1.at(index)->setChecked(true);
            d.OKButton->click();
        });
    }

    // Marks the chooser's rows whose DOC_ID is among ids and makes the first of them current.
    static void mark(ChoiceDocForm &chooser, const QList<int> &ids)
    {
        Recordset *rs = chooser.data().recordset.get();
        const int field = rs->fieldIndex(u("DOC_ID"));
        for (int row = 0; row < rs->recordCount(); ++row) {
            // Rows outside ids are skipped before ids.first() is read, so an empty list marks
            // nothing and its missing first element is never touched. With {1, 2} both letters are
            // marked and the row of letter 1 becomes current.
            if (!ids.contains(rs->valueAt(row, field).toInt()))
                continue;
            if (rs->valueAt(row, field).toInt() == ids.first())
                chooser.grid()->setRow(row);
            chooser.grid()->SelBookmarksAdd(rs->bookmarkAt(row));
        }
    }

};

TEST_F(TransportConversions, AWaybillBecomesADeclarationWithItsBorderStationCountriesWagonsAndParties)
{
    newDocument(0);
    closeDocumentWindows();
    // Counted after the blank declaration has been made and closed, so that one belongs to the
    // baseline and the conversion has to add exactly one more.
    const int before = number(u("SELECT COUNT(*) FROM QENPRIM"));

    chooseOption(0);
    ASSERT_TRUE(answerChooser("mnuFromWaybill", [](ChoiceDocForm &chooser) { mark(chooser, {5}); }));
    const QString smgs = window().ND();
    ASSERT_EQ(number(u("SELECT COUNT(*) FROM QENPRIM")), before + 1);
    ASSERT_NE(declarationForm(), nullptr) << "the new declaration is open";
    // The SMGS has two stations; 034406, the one with No 1, is expected here, not 130006.
    EXPECT_EQ(stored(u("SELECT RailwaySt FROM QENPRIM WHERE ND = ?"), {smgs}).toString(), u("034406"));
    EXPECT_EQ(stored(u("SELECT G15C FROM QENPRIM WHERE ND = ?"), {smgs}).toString(), u("112"));
    EXPECT_EQ(stored(u("SELECT G17C FROM QENPRIM WHERE ND = ?"), {smgs}).toString(), u("112"));
    EXPECT_EQ(stored(u("SELECT G082 FROM QENPRIM WHERE ND = ?"), {smgs}).toString(), u("ТОРГОВЫЙ ДОМ, BY"));
    // One row for each wagon of the SMGS, 52011111 and 52022222.
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM GTDDKD WHERE ND = ? AND NGR = '18'"), {smgs}), 2);
    EXPECT_EQ(stored(u("SELECT G442 FROM QENDOP WHERE ND = ?"), {smgs}).toString(), u("С-5"));
    // Both answers are queued before the close, which is when the questions come up; the final
    // check on unexpected() fails if the queue does not match what was asked.
    answers.push(MessageSeam::No); // the parties are not taken into the firms directory
    answers.push(MessageSeam::No);
    closeDocumentWindows();

    chooseOption(1);
    ASSERT_TRUE(answerChooser("mnuFromWaybill", [](ChoiceDocForm &chooser) { mark(chooser, {7}); }));
    const QString cmr = window().ND();
    // ND is read from the window, so this guards against checking the SMGS declaration a second
    // time when the CMR produced none.
    ASSERT_NE(cmr, smgs);
    // In SQL, joining with || gives NULL as soon as one part is NULL, so a single column left
    // unfilled fails the whole comparison. The first four parts come from G1_1, G2_1, G16_1 and
    // G25 of the CMR row.
    EXPECT_EQ(stored(u("SELECT G022 || '|' || G082 || '|' || G501 || '|' || G181 || '|' || G251 FROM QENPRIM WHERE ND = ?"),
                     {cmr}).toString(),
              u("ЭКСПОРТЕР|ИМПОРТЕР|АВТОПЕРЕВОЗЧИК|А123ВС77|30"));
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(u("\n")).toStdString();
}

TEST_F(TransportConversions, TwoLettersMakeOneDeclarationAndAreMarkedWithTheirResultRows)
{
    newDocument(0);
    closeDocumentWindows();
    chooseOption(1);
    ASSERT_TRUE(answerChooser("mnuFromLetter", [](ChoiceDocForm &chooser) { mark(chooser, {1, 2}); }));
    const QString nd = window().ND();
    // The blank declaration made at the start has no LetterName and is not counted; two letters
    // must give 1 here, not 2.
    ASSERT_EQ(number(u("SELECT COUNT(*) FROM QENPRIM WHERE LetterName IS NOT NULL")), 1);
    // Just the common beginning of letter-1.xml and letter-2.xml is compared, so the test does not
    // depend on which name is kept.
    EXPECT_EQ(stored(u("SELECT LetterName FROM QENPRIM WHERE ND = ?"), {nd}).toString().left(6), u("letter"));
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM QENDOP WHERE ND = ?"), {nd}), 2);
    // The invoice totals are added: 100 from INV-1 and 200 from INV-2 make 300.
    EXPECT_EQ(stored(u("SELECT G222 FROM QENPRIM WHERE ND = ?"), {nd}).toDouble(), 300);
    EXPECT_EQ(transpValue(u("SELECT COUNT(*) FROM POST_LETTER WHERE Status = 2")).toInt(), 2);
    // Each letter gets its own result row, and both rows point to the same declaration.
    EXPECT_EQ(transpValue(u("SELECT COUNT(*) FROM POST_LETTER_RES_DOCS WHERE DOC_TYPE = 0 AND DOC_ID_TEXT = '") + nd + u("'"))
                  .toInt(),
              2);
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(u("\n")).toStdString();
}

TEST_F(TransportConversions, TheLetterSearchFindsALetterByAWagonNumber)
{
    newDocument(0);
    closeDocumentWindows();
    QStringList shown;
    FindLetterForm::setAnswerer([&](FindLetterForm &form) {
        form.optChoice[0]->setChecked(true);
        // A fragment is enough: 2022 occurs in 52022222 but not in 52011111, so the hit must be
        // the second wagon of the SMGS, and through it letter 1.
        QTest::keyClicks(form.txtTrNum, u("2022"));
        QTest::mouseClick(form.cmdFind, Qt::LeftButton);
        // The texts are copied while the form is still open; the changed caption of the button
        // shows that a further search is offered after a hit.
        shown << form.txtSMGS[0]->text() << form.txtSMGS[1]->text() << form.cmdFind->text();
        QTest::mouseClick(form.cmdExit, Qt::LeftButton);
    });
    int current = 0;
    answerChooser("mnuFromLetter", [&](ChoiceDocForm &chooser) {
        chooser.serviceAction(u("Поиск по номерам трансп. средств и накладных"))->trigger();
        Recordset *rs = chooser.data().recordset.get();
        current = rs->value(u("DOC_ID")).toInt();
    }, false);
    EXPECT_EQ(shown, QStringList({u("С-5"), u("52022222"), u("Поиск далее")}));
    EXPECT_EQ(current, 1) << "the list stands on the letter of that wagon";
    // Searching moves the current row and nothing else; no declaration may come of it.
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM QENPRIM WHERE LetterName IS NOT NULL")), 0);
}

// "Поиск по данным о поезде" of the letters: the train chosen in the train list fills this workplace's
// list with its loaded wagons and their letters, and the letters journal shows only the letters of
// that train.
TEST_F(TransportConversions, TheTrainListFillsTheWorkplacesListAndTheLettersFollowIt)
{
    {
        Database transp;
        ASSERT_TRUE(transp.open(gTranspDir + u("/TRANSP.db")));
        // The loaded wagon carries С-5, the number of the SMGS in letter 1, which is how the train
        // leads to that letter. The empty wagon has no waybill and must not reach the list.
        ASSERT_TRUE(transp.executeScript(u("INSERT INTO TRAINS (DOC_ID, DOC_N, TRAIN) VALUES (20, 'ПВ-20', '2401');"
                                           "INSERT INTO TRAINS_VAG (DOC_ID, VAGON, ISEMPTY, G442) VALUES "
                                           "(20, '52011111', 0, 'С-5'), (20, '52099999', 1, NULL)")));
    }
    newDocument(0);
    closeDocumentWindows();
    NaturListForm::setAnswerer([](NaturListForm &form) {
        form.show();
        QTest::mouseClick(form.cmdFindLetters, Qt::LeftButton);
    });
    QList<int> letters;
    QString train;
    answerChooser("mnuFromLetter", [&](ChoiceDocForm &chooser) {
        chooser.findChild<QCheckBox *>(u("chkTrainFilter"))->setChecked(true);
        chooser.serviceAction(u("Поиск по данным о поезде"))->trigger();
        // Read after the search has run, so the loop sees the list as the train filter left it.
        Recordset *rs = chooser.data().recordset.get();
        // A failed ASSERT leaves just this lambda, not the test; letters and train then stay empty
        // and the checks below report it.
        ASSERT_TRUE(rs);
        for (rs->moveFirst(); !rs->isEOF(); rs->moveNext())
            letters << rs->value(u("DOC_ID")).toInt();
        train = chooser.findChild<QLabel *>(u("lblTrain"))->text();
    }, false);
    NaturListForm::setAnswerer({});
    // The query has no WHERE and reads one value, so the count after it is needed to prove that
    // this is the sole row.
    EXPECT_EQ(transpValue(u("SELECT WORKPLACE || '|' || TRAIN || '|' || VAGON || '|' || FILENAME FROM NATUR_LIST")).toString(),
              AppDatabases::workPlace() + u("|2401|52011111|letter-1.xml"));
    EXPECT_EQ(transpValue(u("SELECT Count(*) FROM NATUR_LIST")).toInt(), 1) << "the empty wagon is left out";
    EXPECT_EQ(letters, QList<int> {1});
    EXPECT_EQ(train, u("Поезд №2401"));
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(u("\n")).toStdString();
}

// A transport-documents database without the train list's invoice query is too old for the train
// search: the user is told so and no train list opens.
TEST_F(TransportConversions, AnOlderTransportDatabaseRefusesTheTrainSearch)
{
    {
        // The inner block destroys this connection before the program starts its own work on the
        // same file.
        Database transp;
        ASSERT_TRUE(transp.open(gTranspDir + u("/TRANSP.db")));
        ASSERT_TRUE(transp.executeScript(u("DELETE FROM StoredQueries WHERE Name = 'Инвойсы по натурному листу'")));
    }
    newDocument(0);
    closeDocumentWindows();
    int shown = 0;
    NaturListForm::setAnswerer([&](NaturListForm &) { ++shown; });
    answers.push(MessageSeam::OK);
    answerChooser("mnuFromLetter", [](ChoiceDocForm &chooser) {
        chooser.serviceAction(u("Поиск по данным о поезде"))->trigger();
    }, false);
    // The answerer refers to the local counter shown, so it is removed before the test returns.
    NaturListForm::setAnswerer({});
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(answers.texts().contains(u("Невозможно выполнить данную операцию, поскольку структура базы данных "
                                           "VRK.MDB устарела. Выполните ее обновление.")))
        << answers.texts().join(u("|")).toStdString();
}

TEST_F(TransportConversions, ADeclarationOfABorderStationPackageShowsThePackageFromItsButton)
{
    const QString folder = home.filePath(u("rolvex"));
    InstallMakerProgram(u("Rolvex"), folder);
    // Points the border-station program's settings at this test's own transport database.
    mdlINI::WriteIniString(u("Path"), gTranspDir + u("/TRANSP.db"), u("Database"), folder + u("/ROLVEX.INI"));
    chooseOption(1);
    // The border-station program asks for the declaration of its package.
    QString nd;
    ASSERT_TRUE(mdlReadWrite::OpenOrCreateDeclByPackage(3, nd));
    settle();
    // nd goes in empty and is filled by the call, so a value here shows that the declaration's
    // number was handed back; it must also be the one open in the window.
    ASSERT_FALSE(nd.isEmpty());
    EXPECT_EQ(window().ND(), nd);
    ASSERT_NE(declarationForm(), nullptr);
    EXPECT_EQ(stored(u("SELECT LetterName FROM QENPRIM WHERE ND = ?"), {nd}).toString(), u("ПАКЕТ 3"));
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM GTDDKD WHERE ND = ?"), {nd}), 2);

    // Starting at -1 tells a window that never opened from one that opened with no documents,
    // which would give 0.
    int documents = -1;
    Rolvex::PackageForm::setAnswerer([&](Rolvex::PackageForm &form) {
        documents = form.documents()->rowCount();
        form.accept();
    });
    window().MDIForm_Activate();
    trigger("cmdFromTrainDoc_2");
    EXPECT_EQ(documents, 2) << "the invoice and the SMGS of the package";
}

} // namespace
