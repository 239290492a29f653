/*
 * Tests the status line hints against a real database table. The fixture creates an empty
 * STATUS_LINES_QEN, makes it the system database and attaches a label. A test then inserts its
 * rows, which addRows loads through OpenStatusLines, builds forms with bound controls and asks for
 * the hint of a control. Further tests cover the label text, a missing table and the progress bar.
 * The module keeps its label, database and progress bar between calls, so each test has to detach
 * what it attached.
 */
#include "foundation/text/BoxText.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/ui/clsStatusLineContext.h"
#include "foundation/ui/mdlStatusLine.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A grid whose current column's data field is its caption.
class CaptionGrid : public QTableWidget, public BoxText::CellEditing
{
public:
    using QTableWidget::QTableWidget;
    bool currentCellReadOnly() const override { return false; }
    // With no current cell the column is -1 and has no header item, so the field name is empty.
    QString currentDataField() const override
    {
        return currentColumn() >= 0 ? horizontalHeaderItem(currentColumn())->text() : QString();
    }
};

// Its FormName differs from the objectName given in the test, which shows which of the two the
// hint lookup uses.
class PrimForm : public QWidget, public clsStatusLineContext
{
public:
    QString FormName() const override { return QStringLiteral("QENPrimFormNew"); }
};

struct HintRow
{
    const char *form;
    const char *object;
    const char *field;
    const char *line1;
    const char *line2;
};

// Keeps SQL NULL and the empty string apart: nullptr becomes a null string variant, "" an empty
// one. The hint rows use both forms for a key that does not apply.
QVariant textOrNull(const char *text)
{
    return text ? QVariant(QString::fromUtf8(text)) : QVariant(QMetaType(QMetaType::QString));
}

class StatusLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("SYSQEN.db")), create));
        ASSERT_TRUE(db.execute(QStringLiteral(
            "CREATE TABLE STATUS_LINES_QEN (FormName VARCHAR(64), ObjectName VARCHAR(64), "
            "ObjectDataField VARCHAR(64), StatusLine_1 VARCHAR(255), StatusLine_2 VARCHAR(255))")));
        AppDatabases::setSystem(&db);
        mdlStatusLine::setStatusLabel(&label);
    }

    // Runs before the members are destroyed, so the loaded lines are closed and the module lets go
    // of label and db while both still exist.
    void TearDown() override
    {
        mdlStatusLine::CloseStatusLines();
        mdlStatusLine::setStatusLabel(nullptr);
        AppDatabases::setSystem(nullptr);
    }

    // Loading comes after the inserts, so the hints include the new rows. A failed ASSERT here
    // leaves just this helper; the calling test goes on.
    void addRows(std::initializer_list<HintRow> rows)
    {
        for (const HintRow &row : rows)
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO STATUS_LINES_QEN VALUES (?1, ?2, ?3, ?4, ?5)"),
                                   {textOrNull(row.form), textOrNull(row.object), textOrNull(row.field),
                                    textOrNull(row.line1), textOrNull(row.line2)}));
        mdlStatusLine::OpenStatusLines();
        ASSERT_TRUE(mdlStatusLine::StatusLinesLoaded());
    }

    template <class T>
    T *addControl(QWidget &form, const QString &name, const QString &field = QString())
    {
        // The form is the parent and so deletes the control. Without a field name the control
        // stays unbound and can be matched by its object name or by the form-wide row.
        auto *ctrl = new T(&form);
        ctrl->setObjectName(name);
        if (!field.isEmpty())
            BoundBoxes::bind(ctrl, field);
        return ctrl;
    }

    // Declared before db, so it is destroyed after it and the database is gone before its folder.
    TempHome home;
    Database db;
    QLabel label;
};

} // namespace

TEST_F(StatusLineTest, HintIsFoundFromTheMostSpecificKeyToTheFormWideRow)
{
    addRows({
        {"FRMA", nullptr, "G07", "Дата по форме A", nullptr},
        {"FRMA", "", "", "Вся форма A", nullptr},
        {"FRMA", "CMDGO", nullptr, "Кнопка", nullptr},
        {"FRMA", "GRDGOODS", "G32", "Номер товара в таблице", nullptr},
        {"FRMA", "GRDGOODS", nullptr, "Таблица товаров", nullptr},
        {"FRMA", nullptr, "G33", "Код товара где угодно", nullptr},
        {nullptr, nullptr, "G07", "Дата без формы", nullptr},
        {"QENPRIMFORMNEW", "", "G01", "Графа 1 декларации", nullptr},
    });
    QWidget formA;
    formA.setObjectName(QStringLiteral("frmA"));
    QWidget formB;
    formB.setObjectName(QStringLiteral("frmB"));
    PrimForm prim;
    prim.setObjectName(QStringLiteral("frmTransitOld"));

    auto *grid = addControl<CaptionGrid>(formA, QStringLiteral("grdGoods"));
    grid->setRowCount(1);
    grid->setColumnCount(3);
    grid->setHorizontalHeaderLabels({QStringLiteral("G32"), QStringLiteral("G31"), QStringLiteral("G33")});

    // An unnamed child of the grid's viewport, like an in-place cell editor. Its hint has to come
    // from the grid around it and the current column.
    auto *cellEditor = new QLineEdit(grid->viewport());

    struct Case
    {
        QWidget *form;
        QWidget *control;
        int column;
        QString expected;
    };
    // Form and object names are matched in upper case, and "cmdGo_2" finds the CMDGO row without
    // its index suffix. G99 has no row of its own and falls back to the form-wide text. Column 1
    // is G31, which has no row either, so the grid's own text is used. On formB the G07 box gets
    // nothing, although a row without a form name has that field.
    const Case cases[] = {
        {&formA, addControl<QLineEdit>(formA, QStringLiteral("txtG07"), QStringLiteral("G07")), -1,
         QStringLiteral("Дата по форме A")},
        {&formA, addControl<QLineEdit>(formA, QStringLiteral("txtG99"), QStringLiteral("G99")), -1,
         QStringLiteral("Вся форма A")},
        {&formA, addControl<QPushButton>(formA, QStringLiteral("cmdGo_2")), -1, QStringLiteral("Кнопка")},
        {&formA, addControl<QListWidget>(formA, QStringLiteral("lstOther")), -1, QStringLiteral("Вся форма A")},
        {&formA, grid, 0, QStringLiteral("Номер товара в таблице")},
        {&formA, grid, 1, QStringLiteral("Таблица товаров")},
        {&formA, grid, 2, QStringLiteral("Код товара где угодно")}, // the field's row before the grid's own
        {&formA, cellEditor, 0, QStringLiteral("Номер товара в таблице")},
        {&formA, addControl<QLineEdit>(formA, QStringLiteral("txtG33"), QStringLiteral("G33")), -1,
         QStringLiteral("Код товара где угодно")},
        {&formB, addControl<QLineEdit>(formB, QStringLiteral("txtG07"), QStringLiteral("G07")), -1, QString()},
        {&prim, addControl<QLineEdit>(prim, QStringLiteral("txtG01"), QStringLiteral("G01")), -1,
         QStringLiteral("Графа 1 декларации")},
    };
    for (const Case &c : cases) {
        // A column of -1 marks cases that do not depend on the grid. The editor case sets column 0
        // again, since the case before it left the grid on column 2.
        if (c.column >= 0)
            grid->setCurrentCell(0, c.column);
        EXPECT_EQ(mdlStatusLine::GetControlHint(c.form, c.control, false), c.expected)
            << c.control->objectName().toStdString() << " column " << c.column;
    }
    EXPECT_EQ(mdlStatusLine::GetStatusFormName(&prim), QStringLiteral("QENPRIMFORMNEW"));
    EXPECT_EQ(mdlStatusLine::GetStatusFormName(&formA), QStringLiteral("FRMA"));
}

TEST_F(StatusLineTest, SecondLineIsMergedAndDateBoxesGetTheCalendarNote)
{
    addRows({
        {"FRMD", nullptr, "D1", "Дата отправления.", "Вводится по документу"},
        {"FRMD", nullptr, "D2", "Дата прибытия", nullptr},
        {"FRMD", nullptr, "D3", nullptr, nullptr},
        {"FRMD", nullptr, "D4", "Дата, F4 - календарь", nullptr},
        {"FRMD", nullptr, "D5", "Дата выдачи,", nullptr},
        {"FRMD", nullptr, "T1", "Первая", "Вторая."},
    });
    QWidget form;
    form.setObjectName(QStringLiteral("frmD"));
    struct Case
    {
        const char *name;
        const char *field;
        bool firstLineOnly;
        QString expected;
    };
    // For D1 the first line already ends in a full stop, so a space joins the second line and ",
    // F4 - календарь" follows. T1 has no stop after "Первая", so ". " is put between the lines. D5
    // ends in a comma that is not doubled, D4 already has the note and does not get it twice, and
    // D3 has no text, so the note stands alone. With firstLineOnly both the second line and the
    // note are left out.
    const Case cases[] = {
        {"tDate_1", "D1", false, QStringLiteral("Дата отправления. Вводится по документу, F4 - календарь")},
        {"tDate_1", "D1", true, QStringLiteral("Дата отправления.")},
        {"tDate_2", "D2", false, QStringLiteral("Дата прибытия, F4 - календарь")},
        {"lDate", "D3", false, QStringLiteral("F4 - календарь")},
        {"tDate_4", "D4", false, QStringLiteral("Дата, F4 - календарь")},
        {"tDate_5", "D5", false, QStringLiteral("Дата выдачи, F4 - календарь")},
        {"txtT1", "T1", false, QStringLiteral("Первая. Вторая.")},
        {"txtT1", "T1", true, QStringLiteral("Первая")},
        {"txtNone", "D9", false, QString()},
    };
    for (const Case &c : cases) {
        // Names such as tDate_1 occur twice on the form, which does no harm because the control is
        // passed by pointer.
        auto *box = addControl<QLineEdit>(form, QString::fromLatin1(c.name), QString::fromLatin1(c.field));
        EXPECT_EQ(mdlStatusLine::GetControlHint(&form, box, c.firstLineOnly), c.expected) << c.name;
    }
}

TEST_F(StatusLineTest, FocusedControlHintReachesTheStatusLabel)
{
    addRows({{"FRMFOCUS", nullptr, "G18", "Транспортное средство", nullptr}});
    QWidget form;
    form.setObjectName(QStringLiteral("frmFocus"));
    auto *box = addControl<QLineEdit>(form, QStringLiteral("txtG18"), QStringLiteral("G18"));
    form.show();
    form.activateWindow();
    box->setFocus();
    QApplication::processEvents();
    // Qt reports a focus widget only for an active window, so the form is shown and activated and
    // events are processed first. Stopping here separates a focus problem from a wrong hint.
    ASSERT_EQ(QApplication::focusWidget(), box);
    mdlStatusLine::ShowActiveControlHint();
    EXPECT_EQ(label.text(), QStringLiteral("Транспортное средство"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("Транспортное средство"));
    EXPECT_EQ(mdlStatusLine::GetStatusText(), QStringLiteral("Транспортное средство"));
    mdlStatusLine::ClearStatusText();
    EXPECT_EQ(label.text(), QString());
}

TEST_F(StatusLineTest, FieldTextIsLookedUpByFormAndFieldEvenWithApostrophes)
{
    // The apostrophe would end a quoted literal if the key were pasted into a filter unescaped.
    // The row also has a second line, which the field lookup does not return.
    addRows({
        {"FRMA", nullptr, "G'7", "Поле с апострофом", "вторая"},
        {"FRMA", nullptr, "G8", "Поле G8", nullptr},
    });
    EXPECT_EQ(mdlStatusLine::GetFieldStatusText(QStringLiteral("FRMA"), QStringLiteral("G'7")),
              QStringLiteral("Поле с апострофом"));
    EXPECT_EQ(mdlStatusLine::GetFieldStatusText(QStringLiteral("FRMA"), QStringLiteral("G8")),
              QStringLiteral("Поле G8"));
    EXPECT_EQ(mdlStatusLine::GetFieldStatusText(QStringLiteral("FRMB"), QStringLiteral("G8")), QString());
}

TEST_F(StatusLineTest, MissingTableIsReportedOnceAndEveryHintIsEmpty)
{
    ASSERT_TRUE(db.execute(QStringLiteral("DROP TABLE STATUS_LINES_QEN")));
    ScriptedAnswerer answers({MessageSeam::OK});
    // The failed load shows one message and leaves the lines unloaded. The lookups below return
    // empty text without another message, and even the tDate box gets no calendar note.
    mdlStatusLine::OpenStatusLines();
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("Ошибка  при открытии таблицы STATUS_LINES  - ")))
        << answers.texts().first().toStdString();
    EXPECT_FALSE(mdlStatusLine::StatusLinesLoaded());
    QWidget form;
    auto *box = addControl<QLineEdit>(form, QStringLiteral("tDate"), QStringLiteral("G07"));
    EXPECT_EQ(mdlStatusLine::GetControlHint(&form, box, false), QString());
    EXPECT_EQ(mdlStatusLine::GetFieldStatusText(QStringLiteral("FRMA"), QStringLiteral("G07")), QString());
    EXPECT_EQ(answers.shown().size(), 1);
}

TEST_F(StatusLineTest, StatusTextNeedsALiveLabel)
{
    mdlStatusLine::SetStatusText(QStringLiteral("Идёт загрузка"));
    EXPECT_EQ(label.text(), QStringLiteral("Идёт загрузка"));
    {
        // The label is destroyed at the end of this block while still attached. Setting the text
        // must then do nothing and reading it must give an empty string.
        auto gone = std::make_unique<QLabel>();
        mdlStatusLine::setStatusLabel(gone.get());
    }
    mdlStatusLine::SetStatusText(QStringLiteral("Никуда"));
    EXPECT_EQ(mdlStatusLine::GetStatusText(), QString());
    mdlStatusLine::setStatusLabel(nullptr);
    mdlStatusLine::SetStatusText(QStringLiteral("Никуда"));
    // The fixture's label still has its first text, because neither later call had it attached.
    EXPECT_EQ(label.text(), QStringLiteral("Идёт загрузка"));
}

TEST_F(StatusLineTest, ProgressValueStaysWithinAHundredPercent)
{
    mdlStatusLine::SetProgressValue(40); // no bar: nothing happens
    QProgressBar bar;
    mdlStatusLine::setProgressBar(&bar);
    mdlStatusLine::SetProgressValue(40);
    EXPECT_EQ(bar.value(), 40);
    mdlStatusLine::StepProgressValue(25);
    EXPECT_EQ(bar.value(), 65);
    // 65 + 60 would be 125, so the value stops at 100, as does the direct 250 below.
    mdlStatusLine::StepProgressValue(60);
    EXPECT_EQ(bar.value(), 100);
    mdlStatusLine::SetProgressValue(250);
    EXPECT_EQ(bar.value(), 100);
    // The bar is local to this test, so it is detached before it goes out of scope.
    mdlStatusLine::setProgressBar(nullptr);
}
