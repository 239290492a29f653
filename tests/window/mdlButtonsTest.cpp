/*
 * Checks the document commands against an archive built from the program's own schema script:
 * switching and choosing documents, moving them between journals, saving under a new number, and
 * how a failed save is reported. Tests create a QENMDIForm, give it a kind and a number, run a
 * command, and then compare the form, the messages and the table rows. CommandsDocument stands for
 * the open window and records the members called by name. Choices in dialogs come from answerers
 * set before the command, which run when the dialog opens.
 */
#include "MainWindowTestHome.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/OptionsDialog.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"
#include "shell/commands/SchemaTemplates.h"
#include "archive/numbering/SaveAs.h"
#include "window/mdlButtons.h"

#include <QLineEdit>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A document window as the commands see it: members reached by name.
class CommandsDocument : public QWidget
{
    Q_OBJECT
public:
    QStringList calls;
    bool fails = false; // the save leaves a failure pending
    // The call is recorded before the failure is raised, so a failed save counts as an attempt
    // too. The failure is left in PendingError and not returned, as the member has no result.
    Q_INVOKABLE void OnSave()
    {
        calls << QStringLiteral("OnSave");
        if (fails)
            PendingError::set(3022, QStringLiteral("Повтор ключа"));
    }
    Q_INVOKABLE void DataRefresh() { calls << QStringLiteral("DataRefresh"); }
};

// Presses the option with the given tag, or Cancel for an empty one; records the captions.
void answerOptions(const QString &tag, QStringList *captions = nullptr, QString *title = nullptr)
{
    // The tag is copied, but captions and title are kept as pointers, so the variables behind them
    // must live for as long as a dialog may still open with this answerer.
    OptionsDialog::setAnswerer([tag, captions, title](OptionsDialog &d) {
        if (captions) {
            // Emptied first, so after several dialogs the list holds the captions of the last one.
            captions->clear();
            for (QRadioButton *o : d.Option1)
                *captions << o->text();
        }
        if (title)
            *title = d.windowTitle();
        if (tag.isEmpty()) {
            d.CancelButton->click();
            return;
        }
        // The tags are one string separated by tabs, in the same order as the buttons: the tag
        // found at index 2 belongs to Option1 at 2. The tag must be among those offered, as a
        // missing one would give index -1.
        const QStringList tags = d.sOptionTags.split(QLatin1Char('\t'));
        d.Option1.at(tags.indexOf(tag))->setChecked(true);
        d.OKButton->click();
    });
}

// Provides the archive with two declarations and one TIR page, and removes both the options
// answerer and the archive after each test.
class DocumentCommands : public MainWindowTestHome
{
protected:
    void SetUp() override
    {
        MainWindowTestHome::SetUp();
        // The archive of the program: the opening check and the moves work on its tables.
        const QString file = home.filePath(QStringLiteral("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), file));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(file));
        // The two type codes put the declarations into different journals: "A'1" belongs to kind 2
        // and "B" to kind 0. The apostrophe in the first number, doubled here for SQL, makes the
        // commands show that they quote numbers correctly.
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN) VALUES ('A''1', 'ТР'), ('B', 'ЭК')")));
        // JournalType counts from 0 while the TIR kinds of the form start at 5, so this row
        // belongs to kind 5.
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO jTIR_XX (ND, JournalType) VALUES ('T1', 0)")));
    }
    void TearDown() override
    {
        // The answerer is global to the program and would otherwise answer dialogs of the next
        // test.
        OptionsDialog::setAnswerer({});
        gArchiveDb.reset();
        MainWindowTestHome::TearDown();
    }

    QString value(const QString &sql)
    {
        auto rs = Recordset::open(*gArchiveDb, sql, Recordset::Snapshot);
        return rs && rs->hasCurrent() ? rs->value(0).toString() : QStringLiteral("<none>");
    }

};

} // namespace

TEST_F(DocumentCommands, SwitchingToTheSameJournalKeepsTheDocumentAnotherOneClosesIt)
{
    QENMDIForm form;
    form.setDocId(2);
    form.setND(QStringLiteral("A'1"));
    mdlButtons::SwitchJournal(2);
    EXPECT_EQ(form.DocId(), 2);
    EXPECT_EQ(form.ND(), QStringLiteral("A'1"));
    mdlButtons::SwitchJournal(0);
    EXPECT_EQ(form.DocId(), 0);
}

TEST_F(DocumentCommands, TheChooserSwitchesOnlyAfterTheCheckAllowsTheDocument)
{
    QENMDIForm form;
    form.setDocId(0);
    form.setND(QStringLiteral("B"));
    ChoiceDocFormRuns::DocumentChoice asked;
    QString answer;
    int answerKind = 2;
    // First notes what the chooser was opened with, then overwrites it with the answer. The locals
    // are captured by reference, so changing answer between calls changes what is chosen next.
    ChoiceDocForm::setAnswerer([&](ChoiceDocForm &chooser) {
        asked = {chooser.nTypeArcDoc, chooser.Choice, chooser.PurposeOfSelection, chooser.IsGTD};
        chooser.Choice = answer;
        chooser.nTypeArcDoc = answerKind;
    });

    EXPECT_FALSE(mdlButtons::OpenDocumentSelect()); // nothing chosen
    // The chooser starts from the document that is open: kind 0 and number "B".
    EXPECT_EQ(asked.kind, 0);
    EXPECT_EQ(asked.choice, QStringLiteral("B"));
    EXPECT_EQ(asked.purpose, 0);
    EXPECT_TRUE(answers.texts().isEmpty());

    // "B" is a declaration of journal 0: the check in the journal the user ended in refuses it.
    answer = QStringLiteral("B");
    EXPECT_FALSE(mdlButtons::OpenDocumentSelect());
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("Документ № B отсутствует в журнале ")));
    // A refused choice leaves both kind and number of the form alone, although the chooser had
    // ended in journal 2.
    EXPECT_EQ(form.DocId(), 0);
    EXPECT_EQ(form.ND(), QStringLiteral("B"));

    answer = QStringLiteral("A'1");
    // "A'1" does belong to kind 2, the journal answered, so the same path now passes the check and
    // the form changes over.
    EXPECT_TRUE(mdlButtons::OpenDocumentSelect());
    EXPECT_EQ(form.DocId(), 2);
    EXPECT_EQ(form.ND(), QStringLiteral("A'1"));
}

TEST_F(DocumentCommands, TheDeclarationKindOfANumberComesFromItsTypeCode)
{
    EXPECT_EQ(mdlButtons::GetDeclarationJournal(QStringLiteral("A'1"), true), 2);
    EXPECT_EQ(mdlButtons::GetDeclarationJournal(QStringLiteral("B"), true), 0);
    EXPECT_TRUE(answers.texts().isEmpty());
    // The quotes must stay part of the number. Pasted unquoted into a condition they would match
    // existing rows and give a kind instead of -1.
    EXPECT_EQ(mdlButtons::GetDeclarationJournal(QStringLiteral("' OR '1'='1"), true), -1);
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Декларация № ' OR '1'='1 не найдена в архиве.")});
    // An empty number with the second argument false also gives -1, but adds no message: the count
    // stays at 1.
    EXPECT_EQ(mdlButtons::GetDeclarationJournal(QString(), false), -1);
    EXPECT_EQ(answers.texts().size(), 1);
}

TEST_F(DocumentCommands, ADeclarationMovesToTheChosenJournalWithItsCodes)
{
    QENMDIForm form;
    form.setDocId(2);
    form.setND(QStringLiteral("A'1"));
    QStringList captions;
    QString title;
    answerOptions(QStringLiteral("3"), &captions, &title);
    // Passed by reference and set to the chosen journal, so the starting -1 has to become 3.
    int docId = -1;
    mdlButtons::MoveDocumentToJournal(true, false, docId);
    EXPECT_EQ(title, QStringLiteral("Выбор журнала"));
    EXPECT_EQ(captions.size(), 4);
    EXPECT_EQ(captions.at(2), QStringLiteral("Таможня отправления - TД - TР"));
    EXPECT_EQ(docId, 3);
    // Three codes are read as one string: ПР is the new type and ВТВТТ comes from the two boxes. A
    // NULL in one of them would make the whole result NULL, so the comparison also proves that
    // both were written.
    EXPECT_EQ(value(QStringLiteral("SELECT TypeQEN || G011 || G0131 FROM QENPRIM WHERE ND = 'A''1'")),
              QStringLiteral("ПРВТВТТ"));
    // The other declaration keeps its type, so the update was limited to the number being moved.
    EXPECT_EQ(value(QStringLiteral("SELECT TypeQEN FROM QENPRIM WHERE ND = 'B'")), QStringLiteral("ЭК"));
    EXPECT_EQ(form.DocId(), 3);
    EXPECT_EQ(form.ND(), QStringLiteral("A'1"));

    // A typed box value that names another kind asks once; Cancel leaves the declaration where it is.
    answers.push(MessageSeam::Cancel);
    docId = 0;
    // With these flags the target comes from docId and the options dialog is not needed. The
    // queued Cancel answers the recommendation, and the type stays ПР from the move above.
    mdlButtons::MoveDocumentToJournal(false, true, docId);
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Указан тип декларации, соответствующий другому журналу. "
                                                     "Рекомендуется перенести декларацию в соответствующий журнал Транзитная декларация - ЭК"));
    EXPECT_EQ(value(QStringLiteral("SELECT TypeQEN FROM QENPRIM WHERE ND = 'A''1'")), QStringLiteral("ПР"));

    // A kind without a type code is refused before anything is written.
    docId = 7;
    answers.push(MessageSeam::OK);
    mdlButtons::MoveDocumentToJournal(false, true, docId);
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Не определён журнал результата (7)."));
    EXPECT_EQ(value(QStringLiteral("SELECT TypeQEN FROM QENPRIM WHERE ND = 'A''1'")), QStringLiteral("ПР"));
}

TEST_F(DocumentCommands, ATirCarnetPageMovesAmongTheFourTirJournalsOnly)
{
    QENMDIForm form;
    form.setDocId(5);
    form.setND(QStringLiteral("T1"));
    QStringList captions;
    answerOptions(QStringLiteral("8"), &captions);
    mdlButtons::MoveTirToJournal();
    EXPECT_EQ(captions.size(), 4);
    // Kind 8 is stored as 8 - 5 = 3, matching kind 5 being stored as 0.
    EXPECT_EQ(value(QStringLiteral("SELECT JournalType FROM jTIR_XX WHERE ND = 'T1'")), QStringLiteral("3"));
    EXPECT_EQ(form.DocId(), 8);

    // An empty tag presses Cancel, so the page keeps the 3 from the first move.
    answerOptions(QString()); // cancelled: nothing moves
    mdlButtons::MoveTirToJournal();
    EXPECT_EQ(value(QStringLiteral("SELECT JournalType FROM jTIR_XX WHERE ND = 'T1'")), QStringLiteral("3"));
}

TEST_F(DocumentCommands, TheJournalListHasTwelveJournalsAndCancelKeepsTheArgument)
{
    QStringList captions;
    answerOptions(QStringLiteral("14"), &captions);
    // The result is the tag of the option and not its position: 14 is returned from a list of just
    // 12 entries.
    EXPECT_EQ(mdlButtons::SelectJournal(0), 14);
    EXPECT_EQ(captions.size(), 12);
    EXPECT_EQ(captions.at(9), QStringLiteral("Таможня назначения - ТД - ТР"));
    EXPECT_EQ(captions.at(10), QStringLiteral("Таможня назначения - МДП"));
    answerOptions(QString());
    EXPECT_EQ(mdlButtons::SelectJournal(5), 5);
}

TEST_F(DocumentCommands, SaveAsReturnsToThePreviousNumberWhenTheCopyCannotBeOpened)
{
    gCustomCode = QStringLiteral("10210000"); // the numbering offers the next number of the post
    // Adds a Config row only if the script has not created one, so the table does not end up with
    // two.
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO Config (Major) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM Config)")));
    QENMDIForm form;
    form.setDocId(2);
    form.setND(QStringLiteral("A'1"));
    form.show();
    // Created without a parent; adding it to the MDI area hands it over to the subwindow, so the
    // test does not delete it.
    auto *document = new CommandsDocument;
    form.mdiArea()->addSubWindow(document)->show();
    // The copy is made under the typed number; the first copy is gone again at once, as if another
    // workplace had removed it, so it cannot be opened.
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral(
        "CREATE TRIGGER gone AFTER INSERT ON QENPRIM WHEN NEW.ND = 'COPY 1' BEGIN DELETE FROM QENPRIM WHERE ND = NEW.ND; END")));
    int dialogs = 0;
    // The counter also makes the number: the first dialog types COPY 1, which the trigger deletes
    // again, and the second types COPY 2, which stays.
    SaveAs::setAnswerer([&dialogs](SaveAs &dialog) {
        ++dialogs;
        dialog.txtNewND->setText(QStringLiteral("COPY %1").arg(dialogs));
        dialog.cmdOK->click();
    });
    mdlButtons::SaveDocumentAs();
    EXPECT_EQ(dialogs, 1);
    // The copy could not be opened, so the form is back at the number it had. The window was saved
    // once and has not been refreshed.
    EXPECT_EQ(form.ND(), QStringLiteral("A'1"));
    EXPECT_EQ(document->calls, QStringList {QStringLiteral("OnSave")});

    document->calls.clear();
    mdlButtons::SaveDocumentAs();
    SaveAs::setAnswerer({});
    // Another global of the program, cleared so that later tests do not number for this post.
    gCustomCode.clear();
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(form.ND(), QStringLiteral("COPY 2"));
    // When the copy opens, the save comes first and the refresh after it, so the window shows the
    // copy.
    EXPECT_EQ(document->calls, (QStringList {QStringLiteral("OnSave"), QStringLiteral("DataRefresh")}));
}

TEST_F(DocumentCommands, OpeningADeclarationWithoutANumberSaysNothing)
{
    QENMDIForm form;
    EXPECT_FALSE(mdlButtons::OpenDeclaration(QString(), -1));
    int journal = -1;
    EXPECT_FALSE(mdlButtons::OpenDocument(QStringLiteral("missing"), journal));
    // One message for two calls: the empty number was turned down silently, and just the number
    // that was looked up and not found is reported.
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Декларация № missing не найдена в архиве.")});
}

// The saves the disk commands and the goods operations use.
using ShellSaveTest = DocumentCommands;

// The alias shares the setup of DocumentCommands but gives this test a suite name of its own.
TEST_F(ShellSaveTest, ASaveFailureReachesTheCallerOnlyWhenAsked)
{
    // Without a document window nothing is saved and nothing fails.
    PendingError::clear();
    EXPECT_TRUE(Utilities::SaveOpenDocument());
    Utilities::SaveCurrentDocumentIgnoringErrors();

    QENMDIForm form;
    form.show();
    auto *document = new CommandsDocument;
    form.mdiArea()->addSubWindow(document)->show();
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        document->fails = fails;
        document->calls.clear();
        PendingError::clear();
        // The first call returns false and leaves the error pending for its caller. The second
        // runs the same failing save, yet no error is pending afterwards.
        EXPECT_EQ(Utilities::SaveOpenDocument(), !fails);
        EXPECT_EQ(PendingError::isSet(), fails);
        Utilities::SaveCurrentDocumentIgnoringErrors();
        EXPECT_FALSE(PendingError::isSet());
        // One OnSave from each of the two calls, so the failure of the first does not keep the
        // second from saving.
        EXPECT_EQ(document->calls.size(), 2);
    }
}

#include "mdlButtonsTest.moc"
