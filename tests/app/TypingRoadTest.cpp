#include "ProgramHome.h"

#include "forms/commands/mdlButtonsEdit.h"
#include "forms/declaration/DeclGoodsForm.h"
#include "forms/declaration/TdFormGeneral.h"
#include "rules/totals/FormGetTotals.h"
#include "shell/settings/UtilitiesSettings.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// One box typed into: its control, the keys, where the archive keeps it and what it holds then.
struct TypedBox
{
    const char *control;
    const char *keys;
    const char *table;
    const char *column;
    QVariant stored;
};

const QDateTime kFirstFebruary(QDate(2025, 2, 1), QTime(0, 0));

class TypingRoad : public ProgramHome
{
protected:
    // Tab, as a user leaves a box.
    static void leave(QWidget *box)
    {
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        EXPECT_FALSE(box->hasFocus()) << box->objectName().toStdString();
    }

    // Each box typed and left in turn, "Сохранить", the window closed and the document opened
    // again from its journal and closed: then the archive holds what each box was given. Leaving a goods
    // weight or value offers its total (asked, answered with the default).
    void typeSaveReopenAndCheck(const QList<TypedBox> &boxes, const QStringList &asked = {})
    {
        gProcessFirmsOnUnload = false; // the firms directory's questions at closing have their own road
        const QString nd = newDocument(0);
        ASSERT_FALSE(nd.isEmpty());
        ASSERT_TRUE(declarationForm());
        for (const TypedBox &b : boxes) {
            SCOPED_TRACE(b.control);
            QWidget *box = control(b.control);
            type(box, u(b.keys));
            leave(box);
        }
        trigger("cmdSave");
        closeDocumentWindows();
        openFromJournal(nd);
        ASSERT_TRUE(declarationForm());
        closeDocumentWindows();
        for (const TypedBox &b : boxes) {
            SCOPED_TRACE(b.control);
            const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ND=?").arg(QLatin1String(b.column),
                                                                                   QLatin1String(b.table));
            expectStored(stored(sql, {nd}), b.stored);
        }
        EXPECT_EQ(answers.texts(), asked);
    }

    static void expectStored(const QVariant &value, const QVariant &expected)
    {
        if (expected.typeId() == QMetaType::Double) {
            EXPECT_FALSE(value.isNull());
            EXPECT_NEAR(value.toDouble(), expected.toDouble(), 1e-9);
        } else if (expected.typeId() == QMetaType::QDateTime) {
            EXPECT_EQ(value.toDateTime(), expected.toDateTime());
        } else {
            EXPECT_EQ(value.toString(), expected.toString());
        }
    }
};

} // namespace

// Goods boxes first: leaving them adds up the totals, which are typed afterwards.
TEST_F(TypingRoad, EveryKindOfBoxKeepsWhatWasTypedThroughSaveAndReopen)
{
    typeSaveReopenAndCheck({
        {"tWeight_0", "1250.5", "QENDOP", "G35", 1250.5},                    // weight, box 35
        {"tPrice_0", "980,25", "QENDOP", "G42", 980.25},                     // amount, box 42
        {"tTnvedCode", "8458110000", "QENDOP", "G33", u("8458110000")},      // code, box 33
        {"Gr52_0", "Договор 5", "QENPRIM", "G52DOC", u("Договор 5")},         // text, box 52
        {"tExporter_1", "ООО Вектор\nг. Москва", "QENPRIM", "G022", u("ООО Вектор\r\nг. Москва")},
        {"tNumeric_4", "3", "QENPRIM", "G04", 3},                            // count, box 4
        {"tPrice_1", "1234.5", "QENPRIM", "G222", 1234.5},                   // box 22's amount
        {"tPrice_6", "1300,75", "QENPRIM", "G35_NTF", 1300.75},              // "Общий вес брутто"
        {"tDate_1", "01.02.2025", "QENPRIM", "G542", kFirstFebruary},        // date, box 54
        {"Gr54_4", "9:5", "QENPRIM", "REG_TIME", u("09:05")},                // time, written hh:mm on leaving
    }, {u("Пересчитать общий вес?"), u("Изменить общую стоимость?")});
}

// The boxes of several lines break long lines on the screen as the blank's lines are; the
// archive keeps the text as typed, with the user's own line breaks only, and opening the
// document again shows it broken into lines again and changes nothing.
TEST_F(TypingRoad, BoxesOfSeveralLinesStoreOnlyTheUsersLineBreaks)
{
    gProcessFirmsOnUnload = false;
    const struct { const char *control; const char *keys; const char *table; const char *column; } boxes[] = {
        {"tGoods_0", "СТАНКИ ТОКАРНЫЕ С ЧИСЛОВЫМ ПРОГРАММНЫМ УПРАВЛЕНИЕМ МОДЕЛИ 16К20Ф3, НОВЫЕ, НЕ БЫВШИЕ В "
                     "ЭКСПЛУАТАЦИИ\n2 ШТ.", "QENDOP", "G312"},
        {"tExporter_1", "ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ ВЕКТОР-ИНВЕСТ", "QENPRIM", "G022"},
        {"tExporter_2", "Г. МОСКВА, УЛ. БОЛЬШАЯ ПОЧТОВАЯ, Д. 17, СТР. 2, ОФИС 305", "QENPRIM", "G023"},
        {"tImporter_1", "ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ ТОРГОВЫЙ ДОМ\nСЕВЕРНЫЙ ВЕТЕР", "QENPRIM", "G082"},
        {"tImporter_2", "ХЕЛЬСИНКИ, МАННЕРХЕЙМИНТИЕ 12 Б, ФИНЛЯНДИЯ, 00100", "QENPRIM", "G083"},
    };
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    setXmlMode(false); // the addresses as free text of the blank
    for (const auto &b : boxes) {
        auto *box = this->box<QPlainTextEdit>(b.control);
        ASSERT_TRUE(box) << b.control;
        type(box, u(b.keys));
        leave(box);
        EXPECT_GT(box->toPlainText().count(u'\n'), u(b.keys).count(u'\n')) << b.control << " is broken into lines";
    }
    trigger("cmdSave");
    const QString modified = QStringLiteral("SELECT MODIFIED_D FROM QENPRIM WHERE ND=?");
    const QVariant stamp = stored(modified, {nd});
    closeDocumentWindows();
    openFromJournal(nd);
    ASSERT_TRUE(declarationForm());
    for (const auto &b : boxes)
        EXPECT_GT(box<QPlainTextEdit>(b.control)->toPlainText().count(u'\n'), u(b.keys).count(u'\n')) << b.control;
    closeDocumentWindows();
    for (const auto &b : boxes) {
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ND=?").arg(QLatin1String(b.column), QLatin1String(b.table));
        EXPECT_EQ(stored(sql, {nd}).toString(), u(b.keys).replace(u'\n', QStringLiteral("\r\n"))) << b.column;
    }
    EXPECT_EQ(stored(modified, {nd}), stamp) << "viewing writes nothing";
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// A goods weight is rounded as it is left: to grams, and below a gram to milligrams.
TEST_F(TypingRoad, AGoodsWeightIsRoundedOnLeaving)
{
    typeSaveReopenAndCheck({{"tWeight_0", "0,00045678", "QENDOP", "G35", 0.000457}}, {u("Пересчитать общий вес?")});
}

// Punctuation is typed as it stands into text boxes; number boxes take the separators and drop
// the rest; a date's mask steps over them.
TEST_F(TypingRoad, PunctuationTypedIntoEveryKindOfBox)
{
    typeSaveReopenAndCheck({
        {"tWeight_0", "7!\"$%&'()/;,25", "QENDOP", "G35", 7.25},
        {"tPrice_0", "-12!\"$%&'()/;.5", "QENDOP", "G42", -12.5},
        {"tTnvedCode", "8458.11-00/(1)", "QENDOP", "G33", u("8458.11-00/(1)")},
        {"Gr52_0", ". , - ! \" $ % & ' ( ) / ;", "QENPRIM", "G52DOC", u(". , - ! \" $ % & ' ( ) / ;")},
        {"tExporter_1", "г. Москва, ул. 1-я (д. \"5\"); 100% & $!\n'x'/y", "QENPRIM", "G022",
         u("г. Москва, ул. 1-я (д. \"5\"); 100% & $!\r\n'x'/y")},
        {"tNumeric_4", "4!\"$%&'()/;2", "QENPRIM", "G04", 42},
        {"tPrice_1", "1!\"$%&'()/;2.5", "QENPRIM", "G222", 12.5},
        {"tDate_1", "0!1.0\"2.2$0%2&5'()/;", "QENPRIM", "G542", kFirstFebruary},
    }, {u("Пересчитать общий вес?"), u("Изменить общую стоимость?")});
}

// Numbers are shown with the decimal separator of the user's locale, whichever separator was
// typed; a system where no locale was chosen (the tests' C) speaks the program's Russian: ",".
// The archive keeps the number itself.
TEST_F(TypingRoad, NumbersAreShownWithTheLocalesSeparatorWhicheverWasTyped)
{
    gProcessFirmsOnUnload = false;
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    const QString weightSql = QStringLiteral("SELECT G35 FROM QENDOP WHERE ND=? AND G32=1");
    auto *weight = box<QLineEdit>("tWeight_0");
    type(weight, QStringLiteral("1250,5"));
    leave(weight);
    EXPECT_EQ(weight->text(), QStringLiteral("1250,5"));
    trigger("cmdSave");
    EXPECT_DOUBLE_EQ(stored(weightSql, {nd}).toDouble(), 1250.5);

    type(weight, QStringLiteral("36.075"));
    leave(weight);
    EXPECT_EQ(weight->text(), QStringLiteral("36,075"));
    trigger("cmdSave");
    EXPECT_DOUBLE_EQ(stored(weightSql, {nd}).toDouble(), 36.075);
    closeDocumentWindows();

    openFromJournal(nd);
    ASSERT_TRUE(declarationForm());
    weight = box<QLineEdit>("tWeight_0");
    EXPECT_EQ(weight->text(), QStringLiteral("36,075"));
    // The sum of the goods' weights ("Cумма по товарам" of the page forms) tells it so too.
    weight->setFocus();
    settle();
    mdlButtons::ShowGoodsSum(declarationForm());
    // after the two offers of the total weight
    ASSERT_EQ(answers.texts().size(), 3);
    EXPECT_TRUE(answers.texts().last().endsWith(QStringLiteral("\n36,075"))) << answers.texts().last().toStdString();
    // The goods list shows the weight so in its grid and in its totals strip.
    FormGetTotals::setAnswerer([](FormGetTotals &dialog) { dialog.cmdNo->click(); });
    // A weight typed into its grid with "." is shown with "," as well.
    QStringList cells;
    QStringList totals;
    DeclGoodsForm::setAnswerer([&](DeclGoodsForm &list) {
        list.show();
        settle();
        TDBGrid *grid = list.GridGoods;
        totals << list.LblTotal[1]->text();
        typeGridRow(grid, {{QStringLiteral("G33"), QStringLiteral("7318150000")}, {QStringLiteral("G35"), QStringLiteral("12.5")}});
        list.action(QStringLiteral("mnuEditUpdateTotals"))->trigger(); // writes the row
        totals << list.LblTotal[1]->text();
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->Columns(c).DataField() == QStringLiteral("G35"))
                for (int row : {0, 1})
                    cells << grid->model()->index(row, c).data().toString().trimmed();
        EXPECT_TRUE(list.close());
    });
    trigger("cmdOpenCargoList");
    DeclGoodsForm::setAnswerer({});
    FormGetTotals::setAnswerer({});
    EXPECT_EQ(cells, (QStringList {QStringLiteral("36,075"), QStringLiteral("12,5")}));
    EXPECT_EQ(totals, (QStringList {QStringLiteral("36,075"), QStringLiteral("48,575")}));
    closeDocumentWindows();
    EXPECT_DOUBLE_EQ(stored(weightSql, {nd}).toDouble(), 36.075);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT G35 FROM QENDOP WHERE ND=? AND G32=2"), {nd}).toDouble(), 12.5);
    EXPECT_EQ(answers.shown().size(), 3) << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(TypingRoad, LettersInANumberBoxNeverBecomeZero)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    auto *amount = box<QLineEdit>("tPrice_1");
    // Typed letters are refused: the number stays as it was typed.
    type(amount, u("12abcж,5"));
    EXPECT_EQ(amount->text(), QStringLiteral("12,5"));
    // Nor does a refused key take the digit after the caret in overwrite mode (Insert).
    QTest::keyClick(amount, Qt::Key_Insert);
    amount->setCursorPosition(0);
    QTest::keyClicks(amount, QStringLiteral("x"));
    QTest::keyClick(amount, Qt::Key_Insert);
    EXPECT_EQ(amount->text(), QStringLiteral("12,5"));
    leave(amount);
    trigger("cmdSave");
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
    const QString sql = QStringLiteral("SELECT G222 FROM QENPRIM WHERE ND=?");
    EXPECT_DOUBLE_EQ(stored(sql, {nd}).toDouble(), 12.5);

    // A pasted word is kept and named on leaving and on saving; the stored amount is not touched.
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    amount->setFocus();
    settle();
    amount->selectAll();
    QTest::keyClick(amount, Qt::Key_V, Qt::ControlModifier);
    leave(amount);
    EXPECT_EQ(amount->text(), QStringLiteral("abc"));
    trigger("cmdSave");
    EXPECT_EQ(amount->text(), QStringLiteral("abc"));
    EXPECT_EQ(answers.texts(), (QStringList {u("Должно быть число в поле '22'!"), u("Должно быть число в поле 'G222'!")}));
    closeDocumentWindows();
    EXPECT_DOUBLE_EQ(stored(sql, {nd}).toDouble(), 12.5);
}

TEST_F(TypingRoad, AClickIntoAnEmptyDateBoxStartsTheDateAtItsFirstPlace)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    auto *date = box<QLineEdit>("tDate_6");
    ASSERT_TRUE(date && date->isVisible());
    ASSERT_TRUE(date->text().trimmed().isEmpty() || date->text().trimmed() == QStringLiteral(".  ."));
    QTest::mouseClick(date, Qt::LeftButton, Qt::NoModifier, QPoint(date->width() * 2 / 3, date->height() / 2));
    settle();
    ASSERT_TRUE(date->hasFocus());
    EXPECT_EQ(date->cursorPosition(), 0);
    for (const QChar c : QStringLiteral("01022025"))
        QTest::sendKeyEvent(QTest::Click, date, keyOf(c), QString(c), Qt::NoModifier);
    EXPECT_EQ(date->text(), QStringLiteral("01.02.2025"));
    leave(date);
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT G52DATE FROM QENPRIM WHERE ND=?"), {nd}).toDateTime(), kFirstFebruary);
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(TypingRoad, AWrongDateIsNamedAndTheUserStaysInItsBox)
{
    ASSERT_FALSE(newDocument(0).isEmpty());
    ASSERT_TRUE(declarationForm());
    auto *date = box<QLineEdit>("tDate_1");
    type(date, QStringLiteral("32.13.2025"));
    QTest::keyClick(date, Qt::Key_Tab);
    settle();
    EXPECT_EQ(answers.texts(), QStringList {u("Неверная дата в графе 54")});
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(date->text(), QStringLiteral("32.13.2025"));

    // Mended, the box lets the user go.
    type(date, QStringLiteral("01.02.2025"));
    leave(date);
    EXPECT_EQ(date->text(), QStringLiteral("01.02.2025"));
    EXPECT_EQ(answers.shown().size(), 1);
}

// Punctuation typed into a grid cell is text: "." blanks no place of a date, "-" inserts nothing.
TEST_F(TypingRoad, PunctuationTypedIntoGridCellsIsStoredAsTyped)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    typeGridRow(box<TDBGrid>("grdPresDocs"), {{QStringLiteral("DocCode"), QStringLiteral("02015")},
                                                  {QStringLiteral("DocNum"), u("CMR-1.2/(А) \"№5\"")},
                                                  {QStringLiteral("DocDate"), QStringLiteral("05.03.2025")}});
    const QString name = u("Иванов И.И. (водитель-1); & $!");
    typeGridRow(box<TDBGrid>("grdCarrierDrivers"),
                    {{QStringLiteral("PersonName"), name}, {QStringLiteral("IdentityCardNumber"), u("45-10/12.3")}});
    trigger("cmdSave");
    closeDocumentWindows();
    const QString docs = QStringLiteral(" FROM QenDopPresDocs WHERE ND=?");
    EXPECT_EQ(count(QStringLiteral("SELECT DocNum") + docs, {nd}), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT DocNum") + docs, {nd}).toString(), u("CMR-1.2/(А) \"№5\""));
    EXPECT_EQ(stored(QStringLiteral("SELECT DocDate") + docs, {nd}).toDateTime(), QDateTime(QDate(2025, 3, 5), QTime(0, 0)));
    const QString drivers = QStringLiteral(" FROM QenCarrierDrivers WHERE ND=?");
    EXPECT_EQ(stored(QStringLiteral("SELECT PersonName") + drivers, {nd}).toString(), name);
    EXPECT_EQ(stored(QStringLiteral("SELECT IdentityCardNumber") + drivers, {nd}).toString(), u("45-10/12.3"));
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}
