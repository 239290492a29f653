/*
 * Checks ForEachItemPath, which follows a dotted path from an object or a list of objects and
 * sets, reads or calls the member at its end. A step with empty brackets spreads the rest of the
 * path over several items; other steps lead through a named child or a property that holds an
 * object. The fake grid, columns and style offer these kinds of step through Qt's meta-object
 * system, so what the path reached can be read from their plain fields. Steps that lead nowhere
 * must end without a result and without a trace.
 */
#include "foundation/text/EachItemOperations.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace EachItemOperations;

namespace {

class FakeStyle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int ForeColor MEMBER foreColor)
public:
    int foreColor = 0;
};

// Its property is declared as caption in lower case while a path asks for Caption, so the tests
// also cover names that differ in case.
class FakeColumn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool FetchStyle MEMBER fetchStyle)
    Q_PROPERTY(QString caption MEMBER caption)
public:
    using QObject::QObject;
    // Counts its calls, so a test can tell how many walks reached this column.
    Q_INVOKABLE void setCaption(const QString &text) { caption = text; ++calls; }
    // Deletes a neighbouring column while a walk over the columns is under way. With next null
    // nothing happens.
    Q_INVOKABLE void removeNext(const QVariant &) { delete next; }

    bool fetchStyle = false;
    QString caption;
    int calls = 0;
    FakeColumn *next = nullptr;
};

// The columns are children of the grid, which deletes them, and are also handed out by Columns(),
// so a path can get at them with or without naming that method.
class FakeGrid : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *HighlightRowStyle READ highlightRowStyle)
public:
    explicit FakeGrid(QObject *parent = nullptr) : QObject(parent)
    {
        for (int i = 0; i < 3; ++i)
            m_columns.append(new FakeColumn(this));
    }
    Q_INVOKABLE QList<QObject *> Columns() const { return m_columns; }
    // Points at a member of the grid. The property type QObject * is what lets a path go on to
    // ForeColor.
    QObject *highlightRowStyle() { return &style; }
    FakeColumn *column(int i) const { return static_cast<FakeColumn *>(m_columns.at(i)); }

    FakeStyle style;

private:
    QList<QObject *> m_columns;
};

} // namespace

TEST(EachItemOperations, LetOverACollectionSkipsItemsWithoutTheMember)
{
    // Has no Visible property and stands first in the list, so the walk must pass over it to reach
    // the widgets.
    QObject plain;
    QWidget first;
    QLabel second;
    const auto controls = QVariant::fromValue(QList<QObject *> {&plain, &first, &second});

    EXPECT_FALSE(ForEachItemPath(controls, QStringLiteral("().Visible"), CallLet, true).isValid());
    EXPECT_TRUE(first.isVisible());
    EXPECT_TRUE(second.isVisible());

    ForEachItemPath(controls, QStringLiteral("().Visible"), CallLet, false);
    EXPECT_TRUE(first.isHidden());
    EXPECT_TRUE(second.isHidden());
    // Setting an unknown property on a QObject would quietly create a dynamic one, so an empty
    // list proves that the item was skipped.
    EXPECT_TRUE(plain.dynamicPropertyNames().isEmpty());
}

TEST(EachItemOperations, WalksNamedChildrenMethodValuesAndObjectProperties)
{
    QWidget form;
    auto *grid = new FakeGrid(&form);
    grid->setObjectName(QStringLiteral("GridClassif"));
    // Takes three kinds of step: the child found by its object name, the list its method returns,
    // and the property set on each column.
    ForEachItemPath(&form, QStringLiteral("GridClassif.Columns().FetchStyle"), CallLet, true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(grid->column(i)->fetchStyle) << i;

    FakeGrid other;
    const auto grids = QVariant::fromValue(QList<QObject *> {grid, &other});
    // The brackets come first here, because the start is itself a list; each grid then leads
    // through its own style object.
    ForEachItemPath(grids, QStringLiteral("().HighlightRowStyle.ForeColor"), CallLet, 255);
    EXPECT_EQ(grid->style.foreColor, 255);
    EXPECT_EQ(other.style.foreColor, 255);

    ForEachItemPath(grid, QStringLiteral("().Caption"), CallLet, QStringLiteral("Код"));
    EXPECT_EQ(grid->column(2)->caption, QStringLiteral("Код"));
}

TEST(EachItemOperations, GetGivesTheValueAtTheEndOfAPlainPath)
{
    QWidget form;
    auto *grid = new FakeGrid(&form);
    grid->setObjectName(QStringLiteral("GridClassif"));
    grid->style.foreColor = 7;
    // The child is found although the path writes its name in lower case.
    EXPECT_EQ(ForEachItemPath(&form, QStringLiteral("gridclassif.HighlightRowStyle.ForeColor"), CallGet), QVariant(7));
    EXPECT_EQ(ForEachItemPath(&form, QStringLiteral("GridClassif.objectName"), CallGet),
              QVariant(QStringLiteral("GridClassif")));
    // A Get through brackets would meet several values, so it gives none; a child that does not
    // exist gives none either.
    EXPECT_FALSE(ForEachItemPath(&form, QStringLiteral("GridClassif.Columns().FetchStyle"), CallGet).isValid());
    EXPECT_FALSE(ForEachItemPath(&form, QStringLiteral("GridMain.objectName"), CallGet).isValid());
}

TEST(EachItemOperations, MethodCallsConvertTheArgumentAndGoOnAfterARemovedItem)
{
    FakeGrid grid;
    // The method is found regardless of case, and the whole number 5 is converted to the text that
    // setCaption expects.
    ForEachItemPath(&grid, QStringLiteral("().SETCAPTION"), CallMethod, 5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(grid.column(i)->caption, QStringLiteral("5")) << i;

    // A QPointer turns null when its object is deleted, so the test can see the removal without
    // touching the freed column.
    QPointer<FakeColumn> removed = grid.column(1);
    grid.column(0)->next = removed;
    ForEachItemPath(&grid, QStringLiteral("().removeNext"), CallMethod, QVariant());
    EXPECT_TRUE(removed.isNull());
    ForEachItemPath(&grid, QStringLiteral("().setCaption"), CallMethod, QStringLiteral("x"));
    // Two walks called setCaption on this column, the one before the removal and the one after it.
    EXPECT_EQ(grid.column(0)->calls, 2);
    EXPECT_EQ(grid.column(2)->caption, QStringLiteral("x"));
}

TEST(EachItemOperations, BadPathsAndCallTypesEndQuietly)
{
    FakeGrid grid;
    // Holds empty steps, unknown names, a step beyond FetchStyle, which is a boolean and no
    // object, and a property that the grid itself lacks. They run under each call type, -1
    // included.
    const QString paths[] = {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("()"),
                             QStringLiteral("()."), QStringLiteral("Nope.FetchStyle"), QStringLiteral("Nope().FetchStyle"),
                             QStringLiteral("().FetchStyle.More"), QStringLiteral("().()"), QStringLiteral("FetchStyle")};
    for (const QString &path : paths) {
        for (int callType : {1, 2, 4, 8, -1}) {
            EXPECT_FALSE(ForEachItemPath(&grid, path, callType, true).isValid()) << path.toStdString();
            EXPECT_TRUE(grid.dynamicPropertyNames().isEmpty()) << path.toStdString();
        }
    }
    // A start that is no object, or a null one, ends the walk at once with an invalid value.
    EXPECT_FALSE(ForEachItemPath(QVariant(42), QStringLiteral("().Visible"), CallLet, true).isValid());
    EXPECT_FALSE(ForEachItemPath(static_cast<QObject *>(nullptr), QStringLiteral("a.b"), CallGet).isValid());
    // Confirms that the path ending in More did not set FetchStyle on its way.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(grid.column(i)->fetchStyle);
}

#include "EachItemOperationsTest.moc"
