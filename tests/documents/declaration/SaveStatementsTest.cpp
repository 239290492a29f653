#include "TdFormFixture.h"

#include "../session/StatementLog.h"

#include <QRegularExpression>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

QString joined(const QStringList &list) { return list.join(QStringLiteral("\n")); }

} // namespace

// What one save writes: every changed row once, with the columns that
// changed and the modification stamp, inside one transaction.
TEST_F(TdFormFixture, ASaveWritesEachChangedRowOnceInOneTransaction)
{
    struct Case
    {
        const char *what;
        std::function<void()> change;
        QStringList tables; // the rows updated, in order
    };
    const QList<Case> cases {
        {"one header box", [this] { type(line("Gr06"), QStringLiteral("12")); }, {"QENPRIM"}},
        {"a header text of several lines and a date",
         [this] {
             type(text("tExporter_2"), s("Тверь"));
             type(line("tDate_1"), QStringLiteral("010125"));
         },
         {"QENPRIM"}},
        {"an emptied number", [this] {
             type(line("Gr06"), QString());
             line("Gr06")->clear();
             line("Gr06")->setModified(true);
         }, {"QENPRIM"}},
        {"one goods box", [this] { type(line("tTnvedCode"), QStringLiteral("8501")); },
         {"QENDOP", "QENPRIM"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        run(QStringLiteral("DELETE FROM QENPRIM; DELETE FROM QENDOP"));
        addDeclaration(3);
        open();
        StatementLog log(*gArchiveDb);
        c.change();
        line("RefNumber")->setFocus();
        form->OnSave();
        const QStringList writes = log.writes();
        const QStringList updates = log.updates();
        EXPECT_EQ(updates.size(), c.tables.size()) << joined(writes).toStdString();
        for (int i = 0; i < std::min(updates.size(), c.tables.size()); ++i) {
            EXPECT_TRUE(updates.at(i).startsWith(QStringLiteral("UPDATE \"%1\" SET").arg(QLatin1String(c.tables.at(i).toLatin1()))))
                << updates.at(i).toStdString();
            EXPECT_TRUE(updates.at(i).contains(QRegularExpression(QStringLiteral("WHERE rowid = \\d+$"))))
                << updates.at(i).toStdString();
        }
        EXPECT_TRUE(updates.last().contains(QStringLiteral("MODIFIED_D"))) << updates.last().toStdString();
        ASSERT_GE(writes.size(), 2);
        EXPECT_TRUE(writes.first().startsWith(QStringLiteral("BEGIN"))) << joined(writes).toStdString();
        EXPECT_EQ(writes.last(), QStringLiteral("COMMIT")) << joined(writes).toStdString();
        EXPECT_EQ(writes.size(), updates.size() + 2) << joined(writes).toStdString();
        form->close();
    }
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(TdFormFixture, ASaveWithNothingChangedWritesNothing)
{
    addDeclaration(3);
    open();
    StatementLog log(*gArchiveDb);
    form->OnSave();
    moveToItem(2);
    form->Form_Deactivate();
    form->Form_Activate();
    form->OnSave();
    EXPECT_TRUE(log.writes().isEmpty()) << joined(log.writes()).toStdString();
}
