#include "MainWindowTestHome.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/OptionsDialog.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "window/mdlButtons.h"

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
    Q_INVOKABLE void OnSave() { calls << QStringLiteral("OnSave"); }
    Q_INVOKABLE void DataRefresh() { calls << QStringLiteral("DataRefresh"); }
};

// Presses the option with the given tag, or Cancel for an empty one; records the captions.
void answerOptions(const QString &tag, QStringList *captions = nullptr, QString *title = nullptr)
{
    OptionsDialog::setAnswerer([tag, captions, title](OptionsDialog &d) {
        if (captions) {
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
        const QStringList tags = d.sOptionTags.split(QLatin1Char('\t'));
        d.Option1.at(tags.indexOf(tag))->setChecked(true);
        d.OKButton->click();
    });
}

class DocumentCommands : public MainWindowTestHome
{
protected:
    void SetUp() override
    {
        MainWindowTestHome::SetUp();
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(home.filePath(QStringLiteral("QEN.db")), Database::Options {false, false, true}));
        ASSERT_TRUE(gArchiveDb->execute(
            QStringLiteral("CREATE TABLE QENPRIM (ND VARCHAR(50), TypeQEN VARCHAR(2), G011 VARCHAR(2), G0131 VARCHAR(3))")));
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("CREATE TABLE jTIR_XX (ND VARCHAR(50), JournalType SMALLINT)")));
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN) VALUES ('A''1', 'ТР'), ('B', 'ЭК')")));
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO jTIR_XX (ND, JournalType) VALUES ('T1', 0)")));
        auto &s = MainServices();
        s.TransitKindFromCode = [](const QString &code, int fallback) {
            const QStringList codes {QStringLiteral("ЭК"), QStringLiteral("ИМ"), QStringLiteral("ТР"), QStringLiteral("ПР")};
            return codes.contains(code) ? int(codes.indexOf(code)) : fallback;
        };
        s.TransitTypeCode = [](int kind) {
            return kind >= 0 && kind <= 3 ? QStringList {"ЭК", "ИМ", "ТР", "ПР"}.at(kind) : QString();
        };
        s.TransitDirectionCode = [](int kind) {
            return kind >= 0 && kind <= 3 ? QStringList {"ЭК", "ИМ", "ТР", "ВТ"}.at(kind) : QString();
        };
        s.TransitProcedureCode = [](int kind) { return kind == 2 ? QStringLiteral("МТТ") : QStringLiteral("ВТТ"); };
        s.DocumentKindTitle = [](int kind) { return QStringLiteral("Журнал %1").arg(kind); };
        s.CanOpenDocument = [this](const QString &nd, bool, bool, int docId) {
            opened << QStringLiteral("%1@%2").arg(nd).arg(docId);
            return openable;
        };
        s.UnloadDocumentForms = [this] {
            unloads++;
            return true;
        };
        mdlButtons::installDocumentCommands();
    }
    void TearDown() override
    {
        OptionsDialog::setAnswerer({});
        gArchiveDb.reset();
        MainWindowTestHome::TearDown();
    }

    QString value(const QString &sql)
    {
        auto rs = Recordset::open(*gArchiveDb, sql, Recordset::Snapshot);
        return rs && rs->hasCurrent() ? rs->value(0).toString() : QStringLiteral("<none>");
    }

    QStringList opened;
    bool openable = true;
    int unloads = 0;
};

} // namespace

TEST_F(DocumentCommands, SwitchingToTheSameJournalKeepsTheDocumentAnotherOneClosesIt)
{
    QENMDIForm form;
    form.setDocId(2);
    form.setND(QStringLiteral("A'1"));
    const int before = unloads;
    mdlButtons::SwitchJournal(2);
    EXPECT_EQ(unloads, before);
    EXPECT_EQ(form.DocId(), 2);
    mdlButtons::SwitchJournal(0);
    EXPECT_GT(unloads, before);
    EXPECT_EQ(form.DocId(), 0);
}

TEST_F(DocumentCommands, TheChooserSwitchesOnlyAfterTheCheckAllowsTheDocument)
{
    QENMDIForm form;
    form.setDocId(0);
    form.setND(QStringLiteral("B"));
    MainWindowServices::DocumentChoice asked;
    QString answer;
    int answerKind = 2;
    MainServices().ChooseDocument = [&](MainWindowServices::DocumentChoice &c) {
        asked = c;
        c.choice = answer;
        c.kind = answerKind;
    };

    EXPECT_FALSE(mdlButtons::OpenDocumentSelect()); // nothing chosen
    EXPECT_EQ(asked.kind, 0);
    EXPECT_EQ(asked.choice, QStringLiteral("B"));
    EXPECT_EQ(asked.purpose, 0);
    EXPECT_TRUE(opened.isEmpty());

    answer = QStringLiteral("A'1");
    openable = false;
    EXPECT_FALSE(mdlButtons::OpenDocumentSelect());
    EXPECT_EQ(opened, QStringList {QStringLiteral("A'1@2")}); // checked in the journal the user ended in
    EXPECT_EQ(form.DocId(), 0);
    EXPECT_EQ(form.ND(), QStringLiteral("B"));

    openable = true;
    EXPECT_TRUE(mdlButtons::OpenDocumentSelect());
    EXPECT_EQ(form.DocId(), 2);
    EXPECT_EQ(form.ND(), QStringLiteral("A'1"));
}

TEST_F(DocumentCommands, TheDeclarationKindOfANumberComesFromItsTypeCode)
{
    EXPECT_EQ(mdlButtons::GetDocIdDeclXX(QStringLiteral("A'1"), true), 2);
    EXPECT_EQ(mdlButtons::GetDocIdDeclXX(QStringLiteral("B"), true), 0);
    EXPECT_TRUE(answers.texts().isEmpty());
    EXPECT_EQ(mdlButtons::GetDocIdDeclXX(QStringLiteral("' OR '1'='1"), true), -1);
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Декларация № ' OR '1'='1 не найдена в архиве.")});
    EXPECT_EQ(mdlButtons::GetDocIdDeclXX(QString(), false), -1);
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
    int docId = -1;
    mdlButtons::MoveDocumentToJournal(true, false, docId);
    EXPECT_EQ(title, QStringLiteral("Выбор журнала"));
    EXPECT_EQ(captions.size(), 4);
    EXPECT_EQ(captions.at(2), QStringLiteral("Таможня отправления - TД - TР"));
    EXPECT_EQ(docId, 3);
    EXPECT_EQ(value(QStringLiteral("SELECT TypeQEN || G011 || G0131 FROM QENPRIM WHERE ND = 'A''1'")),
              QStringLiteral("ПРВТВТТ"));
    EXPECT_EQ(value(QStringLiteral("SELECT TypeQEN FROM QENPRIM WHERE ND = 'B'")), QStringLiteral("ЭК"));
    EXPECT_EQ(form.DocId(), 3);
    EXPECT_EQ(form.ND(), QStringLiteral("A'1"));

    // A typed box value that names another kind asks once; Cancel leaves the declaration where it is.
    answers.push(MessageSeam::Cancel);
    docId = 0;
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
    EXPECT_EQ(value(QStringLiteral("SELECT JournalType FROM jTIR_XX WHERE ND = 'T1'")), QStringLiteral("3"));
    EXPECT_EQ(form.DocId(), 8);

    answerOptions(QString()); // cancelled: nothing moves
    mdlButtons::MoveTirToJournal();
    EXPECT_EQ(value(QStringLiteral("SELECT JournalType FROM jTIR_XX WHERE ND = 'T1'")), QStringLiteral("3"));
}

TEST_F(DocumentCommands, TheJournalListHasTwelveJournalsAndCancelKeepsTheArgument)
{
    QStringList captions;
    answerOptions(QStringLiteral("14"), &captions);
    EXPECT_EQ(mdlButtons::SelectJournal(0), 14);
    EXPECT_EQ(captions.size(), 12);
    EXPECT_EQ(captions.at(9), QStringLiteral("Журнал 14"));
    EXPECT_EQ(captions.at(10), QStringLiteral("Журнал 10"));
    answerOptions(QString());
    EXPECT_EQ(mdlButtons::SelectJournal(5), 5);
}

TEST_F(DocumentCommands, SaveAsReturnsToThePreviousNumberWhenTheCopyCannotBeOpened)
{
    QENMDIForm form;
    form.setDocId(2);
    form.setND(QStringLiteral("A'1"));
    form.show();
    auto *document = new CommandsDocument;
    form.mdiArea()->addSubWindow(document)->show();
    MainServices().ShowSaveAsDialog = [&form] {
        form.setND(QStringLiteral("COPY"));
        return true;
    };
    openable = false;
    mdlButtons::SaveDocumentAs();
    EXPECT_EQ(form.ND(), QStringLiteral("A'1"));
    EXPECT_EQ(document->calls, QStringList {QStringLiteral("OnSave")});

    openable = true;
    document->calls.clear();
    mdlButtons::SaveDocumentAs();
    EXPECT_EQ(form.ND(), QStringLiteral("COPY"));
    EXPECT_EQ(document->calls, (QStringList {QStringLiteral("OnSave"), QStringLiteral("DataRefresh")}));
}

TEST_F(DocumentCommands, OpeningADeclarationWithoutANumberSaysNothing)
{
    QENMDIForm form;
    EXPECT_FALSE(mdlButtons::OpenDeclaration(QString(), -1));
    int journal = -1;
    EXPECT_FALSE(mdlButtons::OpenDocument(QStringLiteral("missing"), journal));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Декларация № missing не найдена в архиве.")});
}

#include "mdlButtonsTest.moc"
