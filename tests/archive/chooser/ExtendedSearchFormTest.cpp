/*
 * Drives the extended search dialog over the fixture archive with a RecordingSearchHost in place
 * of a journal window. The host hands the form its database and sections when the form loads and
 * records each match the form reports; tests compare those records, reduced to table, field and
 * key, with the expected steps. The position of a search lives in the form, so repeated presses
 * walk on through the sections, while a changed text begins again from the first. Further tests
 * check the section lists for each journal kind and the journal's move to a matched document.
 */
#include "ExtendedSearchFixture.h"

#include "archive/chooser/ExtendedSearchForm.h"
#include "archive/chooser/ExtendedSearchJournal.h"
#include "foundation/db/Recordset.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using Step = std::tuple<QString, QString, QString>; // table, field, returned key

class ExtendedSearchTest : public ArchiveFixture
{
protected:
    void open(int kind) { open(ExtendedSearchJournal::SectionsForKind(kind)); }
    void open(const QList<clsExtendedSearch> &sections)
    {
        // The host must be filled before Load, which takes the database and sections from it.
        // Calling open again on the same form replaces the sections and restarts the search.
        host.db = db;
        host.sections = sections;
        form.ParentForm = &host;
        ASSERT_TRUE(form.Load());
    }

    // Presses the search button n times; the matches reported meanwhile.
    QList<Step> press(const QString &text, int times)
    {
        form.txtSearch->setText(text);
        // Drops the matches of earlier calls, so the steps returned belong to this text alone.
        // Presses that find nothing add no step, and the list can be shorter than times.
        host.matches.clear();
        for (int i = 0; i < times; ++i)
            form.cmdSearch_Click();
        QList<Step> steps;
        for (const auto &m : host.matches)
            steps << Step {m.table, m.field, m.returned.value(0).toString()};
        return steps;
    }

    RecordingSearchHost host;
    ExtendedSearchForm form;
};

TEST_F(ExtendedSearchTest, StepsThroughHeaderAndGoodsMatchesAndStartsAgainAfterTheLast)
{
    open(2);
    EXPECT_EQ(form.lstTables->count(), 2);
    EXPECT_EQ(form.lstTables->item(0)->text(), QStringLiteral("Основная часть. ТД"));
    // Five presses give four steps: the first three match, the fourth reports that nothing more
    // was found, and the fifth starts over at nd(1). The lower-case text also matches "Рыба" and
    // "РЫБАКОВ", so Cyrillic letters are compared without regard to case.
    const QList<Step> steps = press(QStringLiteral("рыб"), 5);
    const QList<Step> expected {
        {"QENPRIM", "G022", nd(1)}, {"QENPRIM", "G022", nd(2)}, {"QENDOP", "G312", nd(1)}, {"QENPRIM", "G022", nd(1)}};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Строка не найдена")});
    // The last press found a match, so the button offers the next one; after a failed search it
    // reads "Поиск" again.
    EXPECT_EQ(form.cmdSearch->text(), QStringLiteral("Следующий"));
    EXPECT_EQ(form.txtResult->toPlainText(),
              QStringLiteral("ТД № %1. Основная часть\nПоле: G022\nЗначение: 'ООО «Рыба» склад 1250'").arg(nd(1)));
}

TEST_F(ExtendedSearchTest, NumbersDatesAndWildcardsAreFoundByTheirFieldTypes)
{
    open(2);
    // A number: inside texts and as the whole value of a number field.
    EXPECT_EQ(press(QStringLiteral("1250"), 2), (QList<Step> {{"QENPRIM", "G022", nd(1)}, {"QENDOP", "G35", nd(1)}}));
    // A date: date fields equal to it, then texts that contain it.
    EXPECT_EQ(press(QStringLiteral("21.12.2026"), 2),
              (QList<Step> {{"QENPRIM", "G542", nd(1)}, {"QENPRIM", "G022", nd(3)}}));
    // Like wildcards and apostrophes are looked for literally.
    EXPECT_EQ(press(QStringLiteral("*"), 1), (QList<Step> {{"QENPRIM", "G022", nd(3)}}));
    // The quote must not end the SQL literal, and the lower-case text still finds "O'Brien".
    EXPECT_EQ(press(QStringLiteral("o'brien"), 1), (QList<Step> {{"QENPRIM", "G022", nd(2)}}));
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(ExtendedSearchTest, LineBreaksOfTheValueShowAsBlanks)
{
    open(2);
    press(QStringLiteral("легковые"), 1);
    ASSERT_EQ(host.matches.size(), 1);
    // The host receives the stored value untouched; only the result box replaces the line break,
    // turning the CR and LF pair into a single blank.
    EXPECT_EQ(host.matches.first().value, QStringLiteral("автомобили\r\nлегковые"));
    EXPECT_TRUE(form.txtResult->toPlainText().endsWith(QStringLiteral("Значение: 'автомобили легковые'")))
        << form.txtResult->toPlainText().toStdString();
}

TEST_F(ExtendedSearchTest, UnselectedSectionsAndExcludedFieldsArePassedOver)
{
    open(2);
    // Item 0 is the header section. With it deselected, the first "рыб" comes from the goods,
    // although two headers contain the text too.
    form.lstTables->item(0)->setSelected(false);
    EXPECT_EQ(press(QStringLiteral("рыб"), 1), (QList<Step> {{"QENDOP", "G312", nd(1)}}));

    QList<clsExtendedSearch> sections = ExtendedSearchJournal::SectionsForKind(2);
    // The list is separated by commas, and neither the blank after the comma nor the lower-case
    // g022 may keep G022 from being excluded.
    sections[0].FieldNamesToExclude = QStringLiteral("ND, g022");
    open(sections);
    EXPECT_EQ(press(QStringLiteral("рыб"), 1), (QList<Step> {{"QENDOP", "G312", nd(1)}}));
}

TEST_F(ExtendedSearchTest, ASectionWithAParentIsSearchedWhenItsParentIsChosen)
{
    QList<clsExtendedSearch> sections = ExtendedSearchJournal::SectionsForKind(2);
    // Copying the goods section carries over its returned field, so matches in GTD44 also report
    // ND.
    clsExtendedSearch documents = sections.last();
    documents.Name = QStringLiteral("GTD44");
    documents.Dsc = QStringLiteral("Документы");
    // Written in lower case to show that the parent is matched to QENDOP whatever the case.
    documents.ParentName = QStringLiteral("qendop");
    sections << documents;
    open(sections);
    // Three sections but two list items: a section with a parent is not listed and follows the
    // parent's selection.
    EXPECT_EQ(form.lstTables->count(), 2);
    EXPECT_EQ(press(QStringLiteral("cmr 78"), 1), (QList<Step> {{"GTD44", "G442", nd(1)}}));

    // With QENDOP deselected, the documents under it are skipped as well, so the text just found
    // is now missing.
    form.lstTables->item(1)->setSelected(false);
    EXPECT_TRUE(press(QStringLiteral("cmr 78"), 1).isEmpty());
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Строка не найдена")});
}

TEST_F(ExtendedSearchTest, TirCarnetsAreRestrictedToTheirRegime)
{
    open(6);
    // Three presses, two matches: T/0 holds the same words in both tables but belongs to the other
    // regime, so the third press finds nothing.
    EXPECT_EQ(press(QStringLiteral("РЫБА"), 3),
              (QList<Step> {{"jTIR_XX", "G022", "T/1"}, {"jGDS_XX", "InvoiceNum", "T/1"}}));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Строка не найдена")});
}

TEST_F(ExtendedSearchTest, Ie015SubTablesReturnTheDeclarationId)
{
    open(15);
    EXPECT_EQ(form.lstTables->count(), 11);
    EXPECT_EQ(press(QStringLiteral("пломба"), 1), (QList<Step> {{"I15_SEAL", "SEALID", "X/2"}}));
    // The leading blank is there because sections of kind 15 have an empty DocName in front of the
    // number sign.
    EXPECT_TRUE(form.txtResult->toPlainText().startsWith(QStringLiteral(" № X/2. Печати")));
}

TEST_F(ExtendedSearchTest, OneSectionHidesTheListAndSearchesTheWholeTable)
{
    // The fixture adds no rows to jTIR6, so the test brings its own.
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO jTIR6 (ND, G022) VALUES ('D/1', 'Рыбторг')")));
    open(10);
    EXPECT_TRUE(form.lstTables->isHidden());
    EXPECT_TRUE(form.cmdSelectAll->isHidden());
    // With nothing to choose from, the result area moves up to where the hidden list began.
    EXPECT_EQ(form.lblResult->y(), form.lblTables->y());
    EXPECT_EQ(press(QStringLiteral("рыбторг"), 1), (QList<Step> {{"jTIR6", "G022", "D/1"}}));
}

TEST_F(ExtendedSearchTest, WrongInputAndBrokenTablesAreReported)
{
    open(2);
    // Text made of blanks alone counts as no text. The press after it has a text but no selected
    // section, which gives the second message.
    press(QStringLiteral("  "), 1);
    form.lstTables->clearSelection();
    press(QStringLiteral("рыба"), 1);
    EXPECT_EQ(answers.texts(), (QStringList {QStringLiteral("Не задана строка поиска"), QStringLiteral("Не выбран раздел поиска")}));

    QList<clsExtendedSearch> sections = ExtendedSearchJournal::SectionsForKind(2);
    // The name is replaced after the section was built, so the failure appears when the table is
    // opened during the search and not in Load.
    sections[0].Name = QStringLiteral("NoSuchTable");
    open(sections);
    answers.push(MessageSeam::OK);
    EXPECT_TRUE(press(QStringLiteral("рыба"), 1).isEmpty());
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Ошибка при открытии таблицы NoSuchTable"));
    EXPECT_EQ(form.cmdSearch->text(), QStringLiteral("Поиск"));
}

TEST_F(ExtendedSearchTest, InitialisationErrorsCloseTheDialog)
{
    // This host has neither database nor sections. The database message comes first, which shows
    // the order of the checks; once db is set, the empty section list is what stops Load.
    ExtendedSearchForm noDatabase;
    RecordingSearchHost empty;
    noDatabase.ParentForm = &empty;
    EXPECT_FALSE(noDatabase.Load());
    empty.db = db;
    ExtendedSearchForm noTables;
    noTables.ParentForm = &empty;
    EXPECT_FALSE(noTables.Load());
    EXPECT_EQ(answers.texts(), (QStringList {QStringLiteral("Ошибка при инициализации поиска: не определена база данных"),
                                             QStringLiteral("Ошибка при инициализации поиска: не определен список таблиц")}));
    EXPECT_EQ(answers.shown().first().style, MessageSeam::Critical);
}

TEST_F(ExtendedSearchTest, EveryKindOffersTablesOfTheArchive)
{
    for (int kind : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 14, 15, 100}) {
        const QList<clsExtendedSearch> sections = ExtendedSearchJournal::SectionsForKind(kind);
        ASSERT_FALSE(sections.isEmpty()) << kind;
        for (const clsExtendedSearch &s : sections) {
            // Assembles the same parts a search needs, so a table, condition or sort field that
            // the schema lacks makes the open fail for that kind.
            const QString sql = QStringLiteral("SELECT * FROM ") + s.Name
                + (s.Where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + s.Where) + QStringLiteral(" ORDER BY ")
                + s.OrderBy;
            EXPECT_TRUE(Recordset::open(*db, sql, Recordset::Snapshot)) << kind << " " << sql.toStdString();
            EXPECT_EQ(s.RetFieldsCount(), 1);
            // RetFieldNames counts from 1, not 0.
            EXPECT_EQ(s.RetFieldNames(1), kind == 15 ? QStringLiteral("IE015ID") : QStringLiteral("ND"));
            EXPECT_EQ(s.DocName, kind <= 3 || kind == 100 ? QStringLiteral("ТД") : QString());
        }
    }
    // An unknown kind gives an empty list instead of falling back to some other journal.
    EXPECT_TRUE(ExtendedSearchJournal::SectionsForKind(17).isEmpty());
    EXPECT_EQ(ExtendedSearchJournal::SectionsForKind(9).first().Where, QStringLiteral("TransitCase=\"В\""));
    EXPECT_TRUE(ExtendedSearchJournal::SectionsForKind(9).last().Where.isEmpty());
    EXPECT_EQ(ExtendedSearchJournal::SectionsForKind(8).first().Where, QStringLiteral("JournalType=3"));
}

TEST_F(ExtendedSearchTest, DestinationPagesAreToldApartByTransitCase)
{
    // Both pages share table and text; TransitCase alone decides, and kind 14 must return the one
    // with "М".
    const QString page = QStringLiteral("INSERT INTO jPRIL6 (ND, TransitCase, G022) VALUES (?1, ?2, 'Рыба')");
    ASSERT_TRUE(db->execute(page, {QStringLiteral("P/1"), QStringLiteral("В")}));
    ASSERT_TRUE(db->execute(page, {QStringLiteral("P/2"), QStringLiteral("М")}));
    open(14);
    EXPECT_EQ(press(QStringLiteral("рыба"), 1), (QList<Step> {{"jPRIL6", "G022", "P/2"}}));
}

TEST_F(ExtendedSearchTest, TheJournalMovesToTheMatchedDocumentUnlessItsKeyIsNull)
{
    auto journal = Recordset::open(*db, QStringLiteral("SELECT ND, G022 FROM QENPRIM ORDER BY ND"));
    ASSERT_TRUE(journal && journal->hasCurrent());
    EXPECT_TRUE(ExtendedSearchJournal::MoveToMatch(*journal, {nd(2)}));
    EXPECT_EQ(journal->value(0).toString(), nd(2));
    // A null key, an empty list and a key with quotes in it all fail to move. The last would match
    // other rows if it were pasted into the condition as SQL.
    EXPECT_FALSE(ExtendedSearchJournal::MoveToMatch(*journal, {QVariant(QMetaType(QMetaType::QString))}));
    EXPECT_FALSE(ExtendedSearchJournal::MoveToMatch(*journal, {}));
    EXPECT_FALSE(ExtendedSearchJournal::MoveToMatch(*journal, {QStringLiteral("x' OR ND<>'")}));
    // After three refused moves the journal still stands on nd(2), so a failed move doesn't lose
    // the user's place.
    EXPECT_EQ(journal->value(0).toString(), nd(2));

    Database *searched = nullptr;
    Database external;
    QList<clsExtendedSearch> tables;
    // Kind 8 is searched in the external database, kind 0 in the archive, with the other arguments
    // unchanged. The external database is never opened here: the call only picks the pointer.
    ExtendedSearchJournal::InitExtendedSearch(8, 2, db, &external, searched, tables);
    EXPECT_EQ(searched, &external);
    ExtendedSearchJournal::InitExtendedSearch(0, 2, db, &external, searched, tables);
    EXPECT_EQ(searched, db);
    EXPECT_EQ(tables.size(), 2);
}

} // namespace
