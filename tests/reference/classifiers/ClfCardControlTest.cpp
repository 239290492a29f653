/*
 * Tests a card that shows the current row of a grid as captioned boxes. The fixture makes a
 * two-row table, bind joins recordset, grid and card, and InitLayout then builds the boxes, so
 * shownFields is read only after that. Typing goes from a box to the grid's column and reaches the
 * table with the grid's Update, while a move to another record goes from the recordset through the
 * grid to the boxes. Widths and visibility are kept in the registry under a key of host, grid and
 * context. The later tests change how the host places the two: in its own splitter or by plain
 * geometry.
 */
#include "reference/classifiers/ClfCardControl.h"

#include "documents/boxes/GrafaClass.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/ui/CalendarForm.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// A host window with a grid over a small table and the card beside it.
class ClfCardControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload();
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("card.db")), create));
        // The first row has a value in each column. The second has a line break in its name, no
        // date and a cleared flag, and several tests rely on these edge values and on the Ids 1
        // and 2.
        ASSERT_TRUE(db.executeScript(QStringLiteral(
            "CREATE TABLE Firms (Id INTEGER PRIMARY KEY, Name VARCHAR(30), Since DATETIME, Active BOOLEAN);"
            "INSERT INTO Firms (Name, Since, Active) VALUES ('ООО Ромашка', '2026-01-02 00:00:00', -1),"
            "('Лютик\nи Ко', NULL, 0);")));
        host.setObjectName(QStringLiteral("HostForm"));
        auto *row = new QHBoxLayout(&host);
        grid = new TDBGrid(&host);
        grid->setObjectName(QStringLiteral("tdbgList"));
        card = new ClfCardControl(&host);
        row->addWidget(grid);
        row->addWidget(card);
    }

    // Joins the parts in the order the card needs: an open recordset, a grid column per field, the
    // grid's data source, and last the card with the grid as its neighbour at the splitter.
    // Columns are appended, so a second call needs a new grid or the old columns would stay.
    void bind(const QString &sql)
    {
        data.database = &db;
        data.recordset = Recordset::open(db, sql);
        ASSERT_TRUE(data.recordset && data.recordset->isOpen());
        for (const QString &name : data.recordset->fieldNames())
            grid->addColumn(name, name);
        grid->setDataSource(&data);
        card->setParentGrid(grid);
        card->setParentData(&data);
        card->InitVertSplitter(true, true, {grid});
    }

    // The cast is unchecked, so the caller must know that the row holds a line edit; check below
    // has the same rule for check boxes. The index follows the display order, with the unbound
    // fields after the grid's columns.
    QLineEdit *text(int field) const { return static_cast<QLineEdit *>(card->shownFields().at(field).box); }
    QCheckBox *check(int field) const { return static_cast<QCheckBox *>(card->shownFields().at(field).box); }
    // Reads the table through a snapshot of its own, so edits still pending in the grid do not
    // show. A missing row and a Null both come back as an empty string.
    QString stored(const QString &sql) const
    {
        const auto rs = Recordset::open(const_cast<Database &>(db), sql, Recordset::Snapshot);
        return rs && rs->hasCurrent() ? rs->value(0).toString() : QString();
    }
    // Focus and key tests need an active window, and the pending events must run before the layout
    // and the focus can be relied on.
    void showHost()
    {
        host.show();
        host.activateWindow();
        QApplication::processEvents();
    }

    QStringList shownCaptions() const
    {
        QStringList captions;
        for (const auto &field : card->shownFields())
            captions << field.caption;
        return captions;
    }

    // The order of the members matters. They are destroyed from the last to the first, so the host
    // goes with its grid and card while the data control and the database they point to still
    // exist.
    TempHome home;
    ScriptedAnswerer answers;
    Database db;
    DataControl data;
    QWidget host;
    TDBGrid *grid = nullptr;
    ClfCardControl *card = nullptr;
};

TEST_F(ClfCardControlTest, FieldsFollowTheDisplayOrderAndShortenedCaptions)
{
    bind(QStringLiteral("SELECT Name, Since, Active FROM Firms ORDER BY Id"));
    // The hint in brackets is meant for the grid and is dropped, which leaves "Наименование" on
    // the card.
    grid->Columns(0).setCaption(QStringLiteral("Наименование (F4 - справочник)"));
    // A caption of 45 characters is cut to its first 40, followed by " ...".
    grid->Columns(1).setCaption(QString(45, QLatin1Char('x')));
    grid->Columns(2).setOrder(0); // display order: Active, Name, Since
    card->InitLayout(false, QString(), true);
    EXPECT_EQ(shownCaptions(), (QStringList {QStringLiteral("Active"), s("Наименование"),
                                             QString(40, QLatin1Char('x')) + s(" ...")}));
    const auto fields = card->shownFields();
    EXPECT_TRUE(fields[0].checkBox);
    // The limit comes from the column's declared VARCHAR(30). The date box below takes 10
    // characters, the length of a date such as 31.02.2026.
    EXPECT_EQ(static_cast<QLineEdit *>(fields[1].box)->maxLength(), 30);
    EXPECT_EQ(static_cast<QLineEdit *>(fields[2].box)->maxLength(), 10);
}

TEST_F(ClfCardControlTest, HiddenAndUnboundColumnsAreLeftOutButNamedUnboundFieldsShow)
{
    bind(QStringLiteral("SELECT Name, Since, Active FROM Firms ORDER BY Id"));
    grid->Columns(1).setVisible(false);
    // A grid column without a data field has nothing to show on the card, so it is left out just
    // as the hidden one is.
    grid->addColumn(QString(), QStringLiteral("lookup"));
    // The signal hands over a reference that the host fills in, so the handler must run directly.
    // It is connected before InitLayout, which already asks for the values.
    QObject::connect(card, &ClfCardControl::UnboundDataRequest, [](QVariant &value, const QString &field) {
        value = QStringLiteral("value of ") + field;
    });
    // A named field is written as caption, field and length, parted by "&". The second entry has
    // only two parts and the third a length that is no number; both are passed over without
    // spoiling the valid one.
    card->InitLayout(false, QString(), true, {s("Код&Code&10"), s("broken&10"), s("Нет&Type&x")});
    EXPECT_EQ(shownCaptions(), (QStringList {QStringLiteral("Name"), QStringLiteral("Active"), s("Код")}));
    EXPECT_EQ(static_cast<QLineEdit *>(card->shownFields()[2].box)->text(), QStringLiteral("value of Code"));
}

TEST_F(ClfCardControlTest, RefreshShowsTheCurrentRow)
{
    bind(QStringLiteral("SELECT Name, Active FROM Firms ORDER BY Id"));
    card->InitLayout(false, QString(), true);
    const auto fields = card->shownFields();
    EXPECT_EQ(static_cast<QLineEdit *>(fields[0].box)->text(), s("ООО Ромашка"));
    EXPECT_TRUE(static_cast<QCheckBox *>(fields[1].box)->isChecked());
    // The recordset moves first, then the grid follows it, and only then is the card refreshed.
    // The box pointers were taken before the move, so Refresh must refill the existing boxes and
    // not build new ones. The line break in the second name shows as a blank.
    data.recordset->moveNext();
    grid->followRecordset();
    card->Refresh();
    EXPECT_EQ(static_cast<QLineEdit *>(fields[0].box)->text(), s("Лютик и Ко"));
    EXPECT_FALSE(static_cast<QCheckBox *>(fields[1].box)->isChecked());
}

TEST_F(ClfCardControlTest, EmptyListBoxesAreEnabledOnlyWhenRowsCanBeAdded)
{
    for (const bool addNew : {true, false}) {
        SCOPED_TRACE(addNew);
        bind(QStringLiteral("SELECT Name FROM Firms WHERE Id < 0"));
        grid->setAllowAddNew(addNew);
        card->InitLayout(false, QString(), true);
        auto *box = static_cast<QLineEdit *>(card->shownFields().first().box);
        EXPECT_EQ(box->isEnabled(), addNew);
        EXPECT_TRUE(box->text().isEmpty());
        // The grid lets go of the data before the recordset is dropped. The next round gets a new
        // grid, since bind would append its column to the old one.
        grid->setDataSource(nullptr);
        data.recordset.reset();
        grid = new TDBGrid(&host);
        grid->setObjectName(QStringLiteral("tdbgList"));
    }
}

TEST_F(ClfCardControlTest, VisibilityIsKeptPerContext)
{
    bind(QStringLiteral("SELECT Name FROM Firms"));
    QSignalSpy asked(card, &ClfCardControl::VisibilityChangeRequest);
    // With nothing stored for context 7, the third argument decides, and the host is asked to hide
    // the card.
    card->InitLayout(true, QStringLiteral("7"), false);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_FALSE(asked.last().first().toBool());
    // Host and grid names go into the key in capitals, with the context as the last part.
    EXPECT_TRUE(card->registryKey().endsWith(QStringLiteral("GRID\\HOSTFORM\\TDBGLIST\\7")));
    card->OnVisibilityChange(true);
    // The visibility stored a moment ago for context 7 outweighs the false passed here, while
    // context 8 has nothing stored and falls back to it.
    card->InitLayout(true, QStringLiteral("7"), false);
    EXPECT_TRUE(asked.last().first().toBool());
    card->InitLayout(true, QStringLiteral("8"), false);
    EXPECT_FALSE(asked.last().first().toBool());
}

TEST_F(ClfCardControlTest, CardWithoutGridSaysItIsNotInitialised)
{
    // No bind was called, so the card has neither grid nor data. It reports that and stays
    // uninitialised.
    card->InitLayout(false, QString(), true);
    EXPECT_FALSE(card->isInitialised());
    EXPECT_EQ(answers.texts(), QStringList {s("Ошибка: карточка записи не инициализирована.")});
}

TEST_F(ClfCardControlTest, TypingInTheCardWritesTheGridsRow)
{
    bind(QStringLiteral("SELECT Name, Since, Active FROM Firms ORDER BY Id"));
    card->InitLayout(false, QString(), true);
    // Each change of the text is passed to the grid's column at once, but the table changes only
    // with the Update further down.
    text(0)->setText(s("ООО Ландыш"));
    EXPECT_EQ(grid->Columns(0).Text(), s("ООО Ландыш"));
    EXPECT_TRUE(grid->DataChanged());
    const QString since = grid->Columns(1).Text();
    text(1)->setText(QStringLiteral("  .  .    "));
    EXPECT_EQ(grid->Columns(1).Text(), since) << "the empty date mask is no date typed";
    // The first row's flag is stored as -1, so the box starts checked and one click clears it.
    check(2)->click();
    EXPECT_FALSE(check(2)->isChecked());
    ASSERT_TRUE(grid->Update());
    EXPECT_EQ(stored(QStringLiteral("SELECT Name FROM Firms WHERE Id = 1")), s("ООО Ландыш"));
    EXPECT_EQ(stored(QStringLiteral("SELECT Active FROM Firms WHERE Id = 1")).toInt(), 0);
}

TEST_F(ClfCardControlTest, RowsTakeTypingOnlyWhereTheGridDoes)
{
    bind(QStringLiteral("SELECT Name, Since, Active FROM Firms ORDER BY Id"));
    // A lock set before the layout makes just this one row read-only; the name above it still
    // takes typing.
    grid->Columns(1).setLocked(true);
    card->InitLayout(false, QString(), true);
    EXPECT_FALSE(text(0)->isReadOnly());
    EXPECT_TRUE(text(1)->isReadOnly());
    EXPECT_FALSE(text(1)->focusPolicy() & Qt::TabFocus) << "a locked row is no tab stop";
    grid->setAllowUpdate(false);
    grid->setAllowAddNew(false);
    // This call makes the card take over the grid's new state. With updating and adding both off,
    // each row closes and the new-record button is hidden.
    card->OnGridEditablePropertiesChanged();
    EXPECT_TRUE(text(0)->isReadOnly());
    EXPECT_FALSE(check(2)->isEnabled());
    // The Tag mark must go when the box is enabled again, which the last line of the test checks.
    EXPECT_TRUE(check(2)->property("Tag").toString().endsWith(QStringLiteral(" Disabled")));
    EXPECT_TRUE(card->findChild<QPushButton *>(QStringLiteral("cmdDataMove_4"))->isHidden());
    // Read-only stops the user but not setText, so the card itself must refuse to pass the text on
    // to the grid.
    text(0)->setText(s("чужое"));
    EXPECT_FALSE(grid->DataChanged());
    grid->setAllowUpdate(true);
    card->OnGridEditablePropertiesChanged();
    EXPECT_TRUE(check(2)->isEnabled());
    EXPECT_FALSE(check(2)->property("Tag").toString().contains(QStringLiteral("Disabled")));
}

TEST_F(ClfCardControlTest, UnboundRowsTellTheHostWhatChanged)
{
    bind(QStringLiteral("SELECT Name FROM Firms ORDER BY Id"));
    // The handler reads this variable by reference, so changing it later changes what the host
    // appears to hold.
    QVariant flag = -1;
    QObject::connect(card, &ClfCardControl::UnboundDataRequest, [&flag](QVariant &value, const QString &field) {
        value = field == QStringLiteral("Flag") ? flag : QVariant(QStringLiteral("x"));
    });
    QSignalSpy changed(card, &ClfCardControl::UnboundDataChanged);
    card->InitLayout(false, QString(), true, {s("Примечание&Note&10"), s("Признак&Flag&1")});
    ASSERT_TRUE(changed.isEmpty()) << "filling the card changes nothing";
    text(1)->setText(QStringLiteral("note"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("Note"));
    EXPECT_EQ(changed.last().at(1).toString(), QStringLiteral("note"));
    check(2)->click();
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.last().at(1).toBool(), false);
    // The box is unchecked at this point. The first click checks it, which differs from the host's
    // 0 and is told as the third change. The second click clears it again, which equals the host's
    // value and is not told.
    flag = 0; // the host already holds the new state
    check(2)->click();
    check(2)->click();
    EXPECT_EQ(changed.size(), 3) << "only the click that differs from the host's value is told";
}

TEST_F(ClfCardControlTest, KeysAreRequestsAndEnterWalksTheRowsAndRecords)
{
    bind(QStringLiteral("SELECT Name, Since FROM Firms ORDER BY Id"));
    card->InitLayout(false, QString(), true);
    showHost();
    QSignalSpy classif(card, &ClfCardControl::ClassifRequest);
    QSignalSpy autoFill(card, &ClfCardControl::AutoFillRequest);
    text(0)->setFocus();
    QTest::keyClick(text(0), Qt::Key_F4);
    QTest::keyClick(text(0), Qt::Key_F9);
    // A double click asks for the classifier just as F4 does, which makes two requests, while F9
    // has a signal of its own.
    QTest::mouseDClick(text(0), Qt::LeftButton);
    EXPECT_EQ(classif.size(), 2);
    EXPECT_EQ(autoFill.size(), 1);
    EXPECT_EQ(card->ActiveDataField(), QStringLiteral("Name"));

    QTest::keyClick(text(0), Qt::Key_Return);
    EXPECT_TRUE(text(1)->hasFocus());
    // Positions count from 0, so 1 is the second and last record. Since is the last row of the
    // card, so Enter there leaves the record and returns to the first box.
    QTest::keyClick(text(1), Qt::Key_Return);
    EXPECT_EQ(data.recordset->absolutePosition(), 1) << "Enter on the last row goes to the next record";
    EXPECT_TRUE(text(0)->hasFocus());
    EXPECT_EQ(text(0)->text(), s("Лютик и Ко"));
    text(1)->setFocus();
    QTest::keyClick(text(1), Qt::Key_Return);
    EXPECT_EQ(data.recordset->absolutePosition(), 1) << "on the last record Enter does nothing";
    EXPECT_TRUE(text(1)->hasFocus());
}

TEST_F(ClfCardControlTest, ADateRowOpensTheCalendarAndRefusesAWrongDate)
{
    bind(QStringLiteral("SELECT Name, Since FROM Firms ORDER BY Id"));
    card->InitLayout(false, QString(), true);
    showHost();
    int calendars = 0;
    // The answerer picks the 15th of whatever month the calendar shows, so the test compares only
    // the start of the date and not the month.
    CalendarForm::setAnswerer([&calendars](CalendarForm &form) {
        ++calendars;
        form.ChooseDay(15, true);
    });
    text(0)->setFocus();
    // Classif works on the row that has the focus. False tells the host that the card did not
    // handle the request.
    EXPECT_FALSE(card->Classif()) << "not a date row: the host calls its classifier";
    text(1)->setFocus();
    EXPECT_TRUE(card->Classif());
    CalendarForm::setAnswerer({});
    EXPECT_EQ(calendars, 1);
    EXPECT_TRUE(grid->Columns(1).Text().startsWith(QStringLiteral("15."))) << grid->Columns(1).Text().toStdString();

    // The 31st of February fits the mask, and typing it raises no message. The date is checked
    // when the focus leaves the box, which the next line brings about.
    text(1)->setText(QStringLiteral("31.02.2026"));
    text(0)->setFocus();
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(s("Неверная дата"))) << answers.texts().first().toStdString();
    EXPECT_TRUE(text(1)->text().trimmed().isEmpty() || text(1)->text() == QStringLiteral("  .  .    "));
}

TEST_F(ClfCardControlTest, TheFinderOfTheCardFindsItsBoxesByField)
{
    bind(QStringLiteral("SELECT Name, Active FROM Firms ORDER BY Id"));
    // The unbound field is placed after the two grid columns, so Code is row 2. The finder goes by
    // data field and not by caption.
    card->InitLayout(false, QString(), true, {s("Код&Code&10")});
    const auto finder = card->Grafa();
    EXPECT_EQ(finder->FindGrafa(QStringLiteral("Name")), text(0));
    EXPECT_EQ(finder->FindGrafa(QStringLiteral("Code")), text(2));
    EXPECT_EQ(finder->FindCheckBox(QStringLiteral("Active")), check(1));
}

TEST_F(ClfCardControlTest, TheNavigationBarMovesThroughTheRecords)
{
    bind(QStringLiteral("SELECT Name FROM Firms ORDER BY Id"));
    card->InitLayout(false, QString(), true);
    QSignalSpy saves(card, &ClfCardControl::GridSaveRequest);
    auto press = [this](int i) { card->findChild<QPushButton *>(QStringLiteral("cmdDataMove_%1").arg(i))->click(); };
    // The buttons are 0 for first, 1 for previous, 2 for next, 3 for last and 4 for a new record.
    // With two records, the second press of next stays at 1 and the second press of previous stays
    // at 0.
    const struct { int button; int position; } steps[] = {{2, 1}, {2, 1}, {1, 0}, {1, 0}, {3, 1}, {0, 0}};
    for (const auto &step : steps) {
        press(step.button);
        EXPECT_EQ(data.recordset->absolutePosition(), step.position) << step.button;
        EXPECT_EQ(grid->Row(), step.position) << step.button;
    }
    // Each of the six presses asks the host to save, also the two that could not move any further.
    EXPECT_EQ(saves.size(), 6);
    grid->setAllowAddNew(true);
    press(4);
    EXPECT_EQ(grid->Row(), 2) << "the new row";
    EXPECT_TRUE(text(0)->text().isEmpty());
}

// A host whose own splitter parts grid and card, as the journal chooser does.
TEST_F(ClfCardControlTest, InAHostsSplitterTheCardKeepsTheWidthTheUserGaveIt)
{
    // Deleting a layout leaves its widgets alive as children of the host. The splitter then takes
    // them over, and the plain geometry set for it is not overruled.
    delete host.layout();
    auto *parts = new QSplitter(Qt::Horizontal, &host);
    parts->setGeometry(0, 0, 600, 300);
    parts->addWidget(grid);
    parts->addWidget(card);
    bind(QStringLiteral("SELECT Name FROM Firms ORDER BY Id"));
    card->InitLayout(true, QStringLiteral("2"), true);
    EXPECT_TRUE(card->splitter()->isHidden()) << "the host's splitter is the one to drag";
    showHost();
    parts->setSizes({350, 250});
    // QSplitter sends splitterMoved for a dragged handle but not for setSizes, so the signal is
    // sent by hand to stand for the user's drag.
    Q_EMIT parts->splitterMoved(350, 1);
    const QString key = card->registryKey();
    // The stored numbers are compared with the real widths and not with 350 and 250, because the
    // handle takes some of the 600 pixels.
    EXPECT_EQ(Registry().GetValueAsNumber(HKEY_CURRENT_USER, key, QStringLiteral("Card_Width"), -1), card->width());
    EXPECT_EQ(Registry().GetValueAsNumber(HKEY_CURRENT_USER, key, QStringLiteral("Card_VertNeighbour_Width"), -1),
              grid->width());
    const int width = card->width();
    // No signal follows this change, so the stored width stays as it was and showing the card has
    // to bring it back.
    parts->setSizes({500, 100});
    card->OnVisibilityChange(true);
    EXPECT_EQ(card->width(), width) << "shown again with the remembered width";
}

// A card placed in its host's splitter before the host is shown takes its width once the
// splitter is laid out: what its captions and values need, or the width the user left it at.
TEST_F(ClfCardControlTest, APlacedCardTakesItsWidthOnceTheSplitterIsLaidOut)
{
    delete host.layout();
    auto *row = new QHBoxLayout(&host);
    auto *parts = new QSplitter(Qt::Horizontal, &host);
    row->addWidget(parts);
    parts->addWidget(grid);
    parts->addWidget(card);
    host.resize(1000, 300);
    bind(QStringLiteral("SELECT Name, Since, Active FROM Firms ORDER BY Id"));
    grid->Columns(0).setCaption(s("Наименование организации или фамилия"));
    // The order of the rounds matters. The first has nothing stored and sizes the card by its
    // content. The second writes 420 under the card's key, which belongs to context 3 only because
    // the first round laid the card out with it.
    for (const int stored : {0, 420}) {
        // Hiding the host makes each round start with the splitter not yet shown, as when a form
        // is opened.
        host.hide();
        if (stored > 0)
            Registry().PutNumber(HKEY_CURRENT_USER, card->registryKey(), s("Card_Width"), stored);
        card->InitLayout(true, QStringLiteral("3"), true);
        card->OnVisibilityChange(true);
        showHost();
        // The width is set only after the splitter has been laid out, so the test has to let the
        // event loop run before it measures.
        EXPECT_TRUE(QTest::qWaitFor([this] { return card->width() > 100; }));
        QApplication::processEvents();
        if (stored > 0) {
            EXPECT_EQ(card->width(), stored);
            continue;
        }
        const auto *label = card->findChild<QLabel *>(QStringLiteral("Label1_0"));
        ASSERT_TRUE(label);
        EXPECT_GE(label->width(), label->sizeHint().width()) << "the caption is cut";
        const auto *value = text(0);
        // The limit is measured in the box's own font, so it holds whatever font the platform
        // uses.
        EXPECT_GE(value->width(), value->fontMetrics().horizontalAdvance(QString(36, QChar(0x043E)))) << "no room for a name";
    }
}

// A host that places its controls itself: the grid at the left, the card at the right.
class PlacedCardTest : public ClfCardControlTest
{
protected:
    void SetUp() override
    {
        ClfCardControlTest::SetUp();
        // A layout left in place would overrule the geometry set below.
        delete host.layout();
        host.resize(600, 300);
        grid->setGeometry(0, 0, 400, 300);
        card->setGeometry(400, 0, 200, 300);
        bind(QStringLiteral("SELECT Name FROM Firms ORDER BY Id"));
        card->InitLayout(true, QStringLiteral("1"), true);
        // The geometry is set once more so that each test starts from the same 400 to 200 split,
        // whatever InitLayout did to the card's width.
        card->setGeometry(400, 0, 200, 300);
    }
    // Sends press, move and release straight to the card's splitter. The local point stays the
    // same and only the global x changes, so the splitter has to work with the difference: 1000 to
    // 950 is a shift of 50 to the left.
    void drag(int from, int to)
    {
        QWidget *handle = card->splitter();
        auto send = [handle](QEvent::Type type, int x, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(1, 10), QPointF(x, 10), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(handle, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // The default of -1 is never a real width, so it shows that nothing is stored.
    int storedNumber(const char *name) const
    {
        return Registry().GetValueAsNumber(HKEY_CURRENT_USER, card->registryKey(), QString::fromLatin1(name), -1);
    }
};

TEST_F(PlacedCardTest, TheSplitterMovesTheBoundaryWithinItsBoundsAndIsRemembered)
{
    EXPECT_FALSE(card->splitter()->isHidden());
    // The boundary goes from 400 to 350: the card gains 50 and is 250 wide, the grid loses 50.
    drag(1000, 950);
    EXPECT_EQ(card->geometry(), QRect(350, 0, 250, 300));
    EXPECT_EQ(grid->width(), 350);
    EXPECT_EQ(storedNumber("Card_Width"), 250);
    EXPECT_EQ(storedNumber("Card_VertNeighbour_Width"), 350);
    // A shift of 400 from 350 would put the boundary at -50. Such a drag is ignored as a whole;
    // the boundary does not stop at the edge.
    drag(1000, 600); // beyond the grid's left edge
    EXPECT_EQ(card->geometry(), QRect(350, 0, 250, 300));
    // 350 plus 260 is 610, beyond the host's width of 600, so this drag is ignored too.
    drag(1000, 1260); // past the host's right edge
    EXPECT_EQ(card->geometry(), QRect(350, 0, 250, 300));
    EXPECT_EQ(grid->width(), 350);
}

TEST_F(PlacedCardTest, HidingForgetsTheWidthsAndAStoredWidthOutOfRangeIsIgnored)
{
    drag(1000, 950);
    ASSERT_EQ(storedNumber("Card_Width"), 250);
    card->OnVisibilityChange(false);
    EXPECT_EQ(storedNumber("Card_Width"), -1);
    EXPECT_EQ(storedNumber("Card_VertNeighbour_Width"), -1);
    // The default passed here is true, so a false result proves that the hidden state was stored.
    EXPECT_FALSE(Registry().GetValueAsBoolean(HKEY_CURRENT_USER, card->registryKey(), s("ViewInCardMode"), true));
    EXPECT_EQ(host.width(), 400) << "the host gives the card's room back, down to the grid's width at layout";
    EXPECT_EQ(grid->width(), 400);
    // Neither 0 nor 100000 fits the host, so the card comes back with the 200 it had at layout.
    // Hiding it at the end of a round removes the stored width again.
    for (const int width : {0, 100000}) {
        Registry().PutNumber(HKEY_CURRENT_USER, card->registryKey(), s("Card_Width"), width);
        card->OnVisibilityChange(true);
        EXPECT_EQ(card->width(), 200) << width;
        card->OnVisibilityChange(false);
    }
}

TEST_F(PlacedCardTest, TheHostsResizeGoesToTheNeighbours)
{
    host.resize(700, 400);
    // The call passes a height of 380 and a top of 10, while the width is read from the host. The
    // card keeps its 200 at the right edge, from 500 to 700, and the grid takes the rest but keeps
    // its own top of 0.
    card->OnParentResize(true, 380, 10);
    EXPECT_EQ(card->geometry(), QRect(500, 10, 200, 380));
    EXPECT_EQ(grid->geometry(), QRect(0, 0, 500, 380));
    card->hide();
    // With the card hidden, the grid gets the host's full width.
    card->OnParentResize(false, 380, 10);
    EXPECT_EQ(grid->width(), 700);
}

} // namespace
