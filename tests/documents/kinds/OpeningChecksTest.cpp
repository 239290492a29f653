/*
 * Checks, on a small archive filled in SetUp, whether a document may be opened, which journal a
 * number belongs to and whether a value clashes with other documents. The declarations share
 * QENPRIM and are told apart by TypeQEN, while the TIR carnet sits in jTIR_XX with a JournalType.
 * A ScriptedAnswerer answers the message boxes and keeps their texts, which lets a test tell a
 * refusal from a failure. The lock tests follow a NET_LOCKS row from the opening check to the
 * session that takes it over and frees it.
 */
#include "ArchiveFixture.h"

#include "documents/kinds/ArchiveSessions.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/mdlGoodsOpening.h"
#include "documents/session/DocumentSession.h"

namespace {

// The rows are chosen for their clashes: G07 is R1 in two declarations of different kinds, while
// R2 and R3 occur once each. O'K carries an apostrophe, which would break a statement its number
// was pasted into.
class OpeningChecks : public ArchiveFixture
{
protected:
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        // 'O''K' is the SQL spelling of O'K. The tests below look it up by the plain number.
        run(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G07, G14) VALUES ('IM-1', 'ИМ', 'R1', 'X'),"
                           " ('TS-1', 'ТС', 'R1', 'X'), ('EK-1', 'ЭК', 'R2', 'Y'), ('O''K', 'ЭК', 'R3', 'Y');"
                           "INSERT INTO jTIR_XX (ND, JournalType) VALUES ('TIR-1', 2)"));
    }
};

// All declarations lie in one table, so finding the number is not enough: the row's kind has to
// match the kind asked for as well.
TEST_F(OpeningChecks, ADocumentExistsOnlyInTheJournalOfItsKind)
{
    CurrentDocumentScope current(gcDeclEx, QString());
    ScriptedAnswerer answers;
    // IM-1 has a row in QENPRIM, but as 'ИМ', so asking for it as gcDeclEx is refused and the
    // message names the journal that was searched.
    EXPECT_FALSE(mdlGoods::CanOpenDocument(db(), QStringLiteral("IM-1"), true, false, gcDeclEx));
    EXPECT_EQ(answers.texts(),
              QStringList(QStringLiteral("Документ № IM-1 отсутствует в журнале Транзитная декларация - ЭК.")));
    EXPECT_TRUE(mdlGoods::CanOpenDocument(db(), QStringLiteral("IM-1"), true, false, gcDeclIm));
    // Kind -1 falls back to the kind set by the scope above, gcDeclEx, which is the kind of O'K.
    EXPECT_TRUE(mdlGoods::CanOpenDocument(db(), QStringLiteral("O'K"), false, false, -1)); // quoted, current kind
    // Pasted into a condition this number would read ND='' OR ''='' and match each row. Compared
    // as a value it matches none.
    EXPECT_FALSE(mdlGoods::CanOpenDocument(db(), QStringLiteral("' OR ''='"), false, false, gcDeclEx));
    EXPECT_FALSE(mdlGoods::CanOpenDocument(db(), QString(), true, false, gcDeclEx));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Нет номера текущего документа"));
}

// Walks the lock through its cases in order: taken, taken again by the same workplace, held by
// another workplace, and a lock table that can't be read. The steps build on each other's rows.
TEST_F(OpeningChecks, TakingTheLockOfADocument)
{
    CurrentDocumentScope current(gcDeclIm, QString());
    EXPECT_TRUE(mdlGoods::CanOpenDocument(db(), QStringLiteral("IM-1"), true, true, gcDeclIm));
    // The tests run as workplace '07', and the lock is stored with the kind, 1 for gcDeclIm,
    // beside the number.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM NET_LOCKS WHERE WorkPlace='07' AND ND='IM-1' AND DocId=1")), 1);
    // Our own lock opens again; another document moves our one row.
    EXPECT_TRUE(mdlGoods::CanOpenDocument(db(), QStringLiteral("IM-1"), true, true, gcDeclIm));
    // The values go in by position as workplace, kind and number: workplace '03' holds EK-1 under
    // kind 0, which is gcDeclEx.
    run(QStringLiteral("INSERT INTO NET_LOCKS VALUES ('03', 0, 'EK-1')"));
    current.set(gcDeclEx, QString());
    ScriptedAnswerer answers;
    EXPECT_FALSE(mdlGoods::CanOpenDocument(db(), QStringLiteral("EK-1"), true, true, gcDeclEx));
    EXPECT_EQ(answers.texts(),
              QStringList(QStringLiteral("Документ № EK-1 занят пользователем на рабочем месте '03'.")));
    // The refused attempt on EK-1 adds no second row for this workplace.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM NET_LOCKS WHERE WorkPlace='07'")), 1);

    // A lock table that fails refuses the document as a failure, never as held by a nameless workplace.
    run(QStringLiteral("DROP TABLE NET_LOCKS"));
    // Two answers are prepared because the failure may bring up more than one box. The test asks
    // only for at least one.
    ScriptedAnswerer failed {{MessageSeam::Cancel, MessageSeam::Cancel}};
    EXPECT_FALSE(mdlGoods::CanOpenDocument(db(), QStringLiteral("EK-1"), true, true, gcDeclEx));
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(failed.texts().isEmpty());
    for (const QString &text : failed.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("на рабочем месте ''"))) << text.toStdString();
}

// The lock the opening check takes is held by the session that then opens
// the document, under the kind it opens in, and freed when it closes; a
// session loaded without the check takes the lock itself, without a word, and
// leaves another workplace's.
TEST_F(OpeningChecks, TheLockOfTheCheckIsTheSessionsThatOpensTheDocument)
{
    // Gives the whole lock table as one text, such as "03:0:EK-1 07:1:IM-1". The inner ORDER BY
    // fixes the order of the rows, and an empty table gives NULL, which turns into an empty
    // string.
    auto locks = [this] {
        return value(QStringLiteral("SELECT group_concat(WorkPlace || ':' || DocId || ':' || ND, ' ') FROM "
                                    "(SELECT * FROM NET_LOCKS ORDER BY WorkPlace)"))
            .toString();
    };
    // This archive's drivers have no numbers; the sessions read none.
    run(QStringLiteral("DROP TABLE QenCarrierDrivers"));
    CurrentDocumentScope current(gcDeclEx, QStringLiteral("EK-1")); // the window shows another journal
    ScriptedAnswerer answers;
    // The kind passed in must win over the current one: the row has to say 1 for gcDeclIm, though
    // the current document is of kind gcDeclEx.
    ASSERT_TRUE(mdlGoods::CanOpenDocument(db(), QStringLiteral("IM-1"), true, true, gcDeclIm));
    EXPECT_EQ(locks(), QStringLiteral("07:1:IM-1"));
    DocumentSession *session = CurrentDocument::OpenSession(gcDeclIm, QStringLiteral("IM-1"));
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->isLocked());
    // Checked again while open, it stays the session's.
    EXPECT_TRUE(mdlGoods::CanOpenDocument(db(), QStringLiteral("IM-1"), true, true, gcDeclIm));
    // The same pointer shows that the second check neither closed nor replaced the open session.
    EXPECT_EQ(CurrentDocument::Session(), session);
    CurrentDocument::CloseSession();
    EXPECT_EQ(locks(), QString());

    run(QStringLiteral("INSERT INTO NET_LOCKS VALUES ('03', 0, 'EK-1')"));
    {
        // The block sets the lifetime of both sessions. When it ends, the lock of the first must
        // be gone and the row of workplace '03' must still be there.
        auto direct = ArchiveSessions::Create();
        direct->load(ArchiveSessions::KindRecord(gcDeclIm), QStringLiteral("IM-1"));
        EXPECT_TRUE(direct->isLocked());
        auto held = ArchiveSessions::Create();
        held->load(ArchiveSessions::KindRecord(gcDeclEx), QStringLiteral("EK-1"));
        // The document loads even though another workplace holds it, so a caller has to ask
        // isLocked() to learn that it has no lock.
        EXPECT_FALSE(held->isLocked());
        EXPECT_EQ(locks(), QStringLiteral("03:0:EK-1 07:1:IM-1"));
    }
    EXPECT_EQ(locks(), QStringLiteral("03:0:EK-1"));
    // Covers the whole test: neither the checks nor the sessions brought up a box, not even for
    // the document held elsewhere.
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// With the table dropped the count can't be made, which is a different thing from a count of zero.
// Both refuse the document, but only the failure may be reported.
TEST_F(OpeningChecks, AFailedCountIsNoDocument)
{
    run(QStringLiteral("DROP TABLE jTIR_XX"));
    ScriptedAnswerer answers {{MessageSeam::Cancel}};
    EXPECT_FALSE(mdlGoods::CanOpenDocument(db(), QStringLiteral("TIR-1"), true, false, gcTirTr));
    EXPECT_EQ(answers.shown().size(), 1); // the failure, no "absent" box on top of it
}

// The kind passed in picks the table to search, and the row found there decides the result: TS-1
// is asked for with gcDeclEx and comes back as gcDeclPr because its TypeQEN is 'ТС'.
TEST_F(OpeningChecks, DetectingTheJournalOfANumber)
{
    EXPECT_EQ(mdlGoods::DetectDocumentJournalId(QStringLiteral("TS-1"), gcDeclEx, false), gcDeclPr);
    EXPECT_EQ(mdlGoods::DetectDocumentJournalId(QStringLiteral("IM-1"), gcDeclEx, false), gcDeclIm);
    EXPECT_EQ(mdlGoods::DetectDocumentJournalId(QStringLiteral("TIR-1"), gcTirEx, false), gcTirTr);
    // An empty number gives -1, the same result as a number that isn't found.
    EXPECT_EQ(mdlGoods::DetectDocumentJournalId(QString(), gcTirEx, false), -1);
    ScriptedAnswerer answers;
    // With nothing found, the text can only name the journal of the kind that was passed in, here
    // gcDeclIm.
    EXPECT_EQ(mdlGoods::DetectDocumentJournalId(QStringLiteral("NONE"), gcDeclIm, true), -1);
    EXPECT_EQ(answers.texts(), QStringList(QStringLiteral("Декларация № NONE не найдена в архиве.\r\n\r\n"
                                                          "Журнал (ориентировочно) \"Транзитная декларация - ИМ\"\r\n"
                                                          "Архивный номер NONE")));
}

// The result is true when no other document holds the value. A clash goes into the message pointer
// if there is one, otherwise into a box.
TEST_F(OpeningChecks, UniqueValueReports)
{
    ScriptedAnswerer answers;
    QString message;
    // Another document of another kind of the family is named with its journal.
    EXPECT_FALSE(mdlGoods::CheckUniqueInArchive(db(), gcDeclEx, QStringLiteral("EK-1"), QStringLiteral("G07"),
                                                QStringLiteral("R1"), QStringLiteral("Рег. номер"), &message));
    EXPECT_EQ(message, QStringLiteral("Рег. номер R1 уже содержится в других декларациях\r\n(всего 2. Архивный номер "
                                      "IM-1 в журнале Транзитная декларация - ИМ)."));
    // R3 is held by O'K alone, which is of the same kind as the document checked, so the singular
    // wording is used and no journal is named.
    EXPECT_FALSE(mdlGoods::CheckUniqueInArchive(db(), gcDeclEx, QStringLiteral("EK-1"), QStringLiteral("G07"),
                                                QStringLiteral("R3"), QStringLiteral("Рег. номер")));
    EXPECT_EQ(answers.texts(), QStringList(QStringLiteral("Рег. номер R3 уже содержится в другой декларации.\r\n"
                                                          "Архивный номер O'K")));
    // R2 occurs only in EK-1 itself, and a document doesn't clash with its own row.
    EXPECT_TRUE(mdlGoods::CheckUniqueInArchive(db(), gcDeclEx, QStringLiteral("EK-1"), QStringLiteral("G07"),
                                               QStringLiteral("R2"), QStringLiteral("Рег. номер")));
    // A column the table doesn't have counts as unique and brings up no box.
    EXPECT_TRUE(mdlGoods::CheckUniqueInArchive(db(), gcDeclEx, QStringLiteral("EK-1"), QStringLiteral("NOPE"),
                                               QStringLiteral("R1"), QStringLiteral("Нет такой")));
    EXPECT_TRUE(mdlGoods::CheckUniqueInArchive(db(), gcDeclEx, QStringLiteral("EK-1"), QStringLiteral("G07"),
                                               QStringLiteral("' OR 1=1 OR ''='"), QStringLiteral("Рег. номер")));
    // Only the R3 clash showed a box; the R1 clash went into the message instead.
    EXPECT_EQ(answers.shown().size(), 1);
}

// A search that can't be run must not pass for "no clash", or a duplicate number could be accepted
// unnoticed.
TEST_F(OpeningChecks, AFailedUniquenessSearchIsNotUnique)
{
    const QString nd = QStringLiteral("EK-1");
    const QString caption = QStringLiteral("Рег. номер");
    // The same call succeeds first, so the later refusal comes from the changed table and not from
    // the value R9.
    EXPECT_TRUE(mdlGoods::CheckUniqueInArchive(db(), gcDeclEx, nd, QStringLiteral("G07"), QStringLiteral("R9"), caption));
    // Another workstation changes the table under us: the search fails.
    Database other;
    // A second connection to the same file makes the change, so the first one isn't told of it.
    ASSERT_TRUE(other.open(db().fileName()));
    ASSERT_TRUE(other.executeScript(QStringLiteral("ALTER TABLE QENPRIM RENAME TO QENPRIM_OLD")));
    ScriptedAnswerer answers;
    QString message;
    EXPECT_FALSE(mdlGoods::CheckUniqueInArchive(db(), gcDeclEx, nd, QStringLiteral("G07"), QStringLiteral("R9"), caption,
                                                &message));
    // Unlike a clash, a failure fills the message and also shows a box.
    EXPECT_FALSE(message.isEmpty());
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("при проверке в архиве уникальности значения G07")));
}

// Here the result has three values, so a caller can tell Failed from Clash. The table stays
// renamed, and the retried search therefore fails like the first.
TEST_F(OpeningChecks, AFailedSearchOfSeveralColumnsIsNoClashAndOffersRetry)
{
    const QList<mdlGoods::UniqueColumn> g07 {{QStringLiteral("G07"), QStringLiteral("R9"), QStringLiteral("Номер")}};
    ASSERT_EQ(mdlGoods::CheckUniqueFieldsInArchive(db(), gcDeclEx, QStringLiteral("EK-1"), g07),
              mdlGoods::Uniqueness::Unique); // the archive's columns are known
    Database other;
    ASSERT_TRUE(other.open(db().fileName()));
    ASSERT_TRUE(other.executeScript(QStringLiteral("ALTER TABLE QENPRIM RENAME TO QENPRIM_OLD")));
    ScriptedAnswerer answers {{MessageSeam::Retry, MessageSeam::Cancel}};
    EXPECT_EQ(mdlGoods::CheckUniqueFieldsInArchive(db(), gcDeclEx, QStringLiteral("EK-1"), g07),
              mdlGoods::Uniqueness::Failed);
    ASSERT_EQ(answers.shown().size(), 2); // the search ran again on Retry
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("при проверке уникальности значения")));
}

// Both the value and the document's own number may contain quotes, and both must reach the search
// as plain values.
TEST_F(OpeningChecks, UniqueValuesAndNumberAreBound)
{
    ScriptedAnswerer answers;
    const auto check = [&](const QString &nd, const QString &value) {
        return mdlGoods::CheckUniqueFieldsInArchive(db(), gcDeclEx, nd, {{QStringLiteral("G07"), value, QStringLiteral("Номер")}});
    };
    EXPECT_EQ(check(QStringLiteral("EK-1"), QStringLiteral("' OR 1=1 OR ''='")), mdlGoods::Uniqueness::Unique);
    // No document has this number, so no row is left out as the document's own and R3 in O'K is a
    // clash.
    EXPECT_EQ(check(QStringLiteral("' OR ''='"), QStringLiteral("R3")), mdlGoods::Uniqueness::Clash);
    EXPECT_EQ(check(QStringLiteral("O'K"), QStringLiteral("R3")), mdlGoods::Uniqueness::Unique);
    // An empty value isn't a duplicate of anything, so documents not yet filled in don't clash.
    EXPECT_EQ(check(QStringLiteral("EK-1"), QString()), mdlGoods::Uniqueness::Unique);
    EXPECT_EQ(answers.shown().size(), 1);
}

// Several columns clash only when one other row holds all of the values together.
TEST_F(OpeningChecks, UniqueCombinationOfColumns)
{
    ScriptedAnswerer answers;
    const QList<mdlGoods::UniqueColumn> both {{QStringLiteral("G07"), QStringLiteral("R2"), QStringLiteral("Номер")},
                                              {QStringLiteral("G14"), QStringLiteral("Y"), QStringLiteral("Графа 14")}};
    // EK-1 holds both R2 and Y. The message names the columns in the opposite order to the list.
    EXPECT_EQ(mdlGoods::CheckUniqueFieldsInArchive(db(), gcDeclEx, QStringLiteral("TS-1"), both), mdlGoods::Uniqueness::Clash);
    EXPECT_EQ(answers.texts(), QStringList(QStringLiteral("Графа 14 Y и Номер R2 уже содержится в другой декларации.\r\n"
                                                          "Архивный номер EK-1")));
    // O'K also has Y, but with R3, and EK-1 is the document itself, so nothing clashes.
    EXPECT_EQ(mdlGoods::CheckUniqueFieldsInArchive(db(), gcDeclEx, QStringLiteral("EK-1"), both), mdlGoods::Uniqueness::Unique);
    const QList<mdlGoods::UniqueColumn> mixed {{QStringLiteral("G07"), QStringLiteral("R1"), QStringLiteral("Номер")},
                                               {QStringLiteral("G14"), QStringLiteral("Y"), QStringLiteral("Графа 14")}};
    // R1 and Y both occur in the table, but in no common row: the R1 rows have X in G14.
    EXPECT_EQ(mdlGoods::CheckUniqueFieldsInArchive(db(), gcDeclEx, QStringLiteral("EK-1"), mixed), mdlGoods::Uniqueness::Unique);
    EXPECT_EQ(answers.shown().size(), 1);

    // the archive compares texts without regard to case: "y" is the "Y" of the other declaration
    const QList<mdlGoods::UniqueColumn> lower {{QStringLiteral("G07"), QStringLiteral("r2"), QStringLiteral("Номер")},
                                               {QStringLiteral("G14"), QStringLiteral("y"), QStringLiteral("Графа 14")}};
    EXPECT_EQ(mdlGoods::CheckUniqueFieldsInArchive(db(), gcDeclEx, QStringLiteral("TS-1"), lower), mdlGoods::Uniqueness::Clash);
    ASSERT_EQ(answers.shown().size(), 2);
    // The message repeats the caller's spelling, r2 and y, not the stored one.
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Графа 14 y и Номер r2 уже содержится в другой декларации.\r\n"
                                                     "Архивный номер EK-1"));
}

} // namespace
