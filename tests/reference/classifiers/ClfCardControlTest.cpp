#include "reference/classifiers/ClfCardControl.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/RegistryStore.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>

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

    QStringList shownCaptions() const
    {
        QStringList captions;
        for (const auto &field : card->shownFields())
            captions << field.caption;
        return captions;
    }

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
    grid->Columns(0).setCaption(QStringLiteral("Наименование (F4 - справочник)"));
    grid->Columns(1).setCaption(QString(45, QLatin1Char('x')));
    grid->Columns(2).setOrder(0); // display order: Active, Name, Since
    card->InitLayout(false, QString(), true);
    EXPECT_EQ(shownCaptions(), (QStringList {QStringLiteral("Active"), s("Наименование"),
                                             QString(40, QLatin1Char('x')) + s(" ...")}));
    const auto fields = card->shownFields();
    EXPECT_TRUE(fields[0].checkBox);
    EXPECT_EQ(static_cast<QLineEdit *>(fields[1].box)->maxLength(), 30);
    EXPECT_EQ(static_cast<QLineEdit *>(fields[2].box)->maxLength(), 10);
}

TEST_F(ClfCardControlTest, HiddenAndUnboundColumnsAreLeftOutButNamedUnboundFieldsShow)
{
    bind(QStringLiteral("SELECT Name, Since, Active FROM Firms ORDER BY Id"));
    grid->Columns(1).setVisible(false);
    grid->addColumn(QString(), QStringLiteral("lookup"));
    QObject::connect(card, &ClfCardControl::UnboundDataRequest, [](QVariant &value, const QString &field) {
        value = QStringLiteral("value of ") + field;
    });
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
    card->InitLayout(true, QStringLiteral("7"), false);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_FALSE(asked.last().first().toBool());
    EXPECT_TRUE(card->registryKey().endsWith(QStringLiteral("GRID\\HOSTFORM\\TDBGLIST\\7")));
    card->OnVisibilityChange(true);
    card->InitLayout(true, QStringLiteral("7"), false);
    EXPECT_TRUE(asked.last().first().toBool());
    card->InitLayout(true, QStringLiteral("8"), false);
    EXPECT_FALSE(asked.last().first().toBool());
}

TEST_F(ClfCardControlTest, CardWithoutGridSaysItIsNotInitialised)
{
    card->InitLayout(false, QString(), true);
    EXPECT_FALSE(card->isInitialised());
    EXPECT_EQ(answers.texts(), QStringList {s("Ошибка: карточка записи не инициализирована.")});
}

} // namespace
