/*
 * Checks the general helpers for objects, collections, arrays and the mouse pointer. Small fakes
 * stand in for recordsets and windows, and they write into a Trace that lives outside them, so a
 * test can still ask what happened after the object is gone. The look-up tests run the same rules
 * over widgets, maps, lists and records: case is ignored and an empty name finds nothing. Array
 * helpers work on values of mixed type, so their ordering rules are pinned down before the sorts
 * that depend on them. The pointer tests share one application-wide cursor and must leave it
 * restored.
 */
#include "foundation/text/zavUtilitiesObjects.h"
#include "support/ScriptedAnswerer.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QMap>
#include <QSqlField>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>

using namespace zavUtilities;

namespace {

// What happened to a fake object; kept outside it, since closing may free it.
struct Trace
{
    int closes = 0;
    bool destroyed = false;
};

// An engine object that knows whether it is open, as a database or a
// recordset does.
class FakeRecordset
{
public:
    explicit FakeRecordset(Trace *trace, bool open = true) : m_trace(trace), m_open(open) {}
    ~FakeRecordset() { m_trace->destroyed = true; }
    bool isOpen() const { return m_open; }
    void close()
    {
        // Throws before anything is counted or changed, so after a failed close the object still
        // reports itself open.
        if (m_failClose)
            throw std::runtime_error("close failed");
        ++m_trace->closes;
        m_open = false;
    }
    void failClose() { m_failClose = true; }

private:
    // Not owned. The destructor writes to it, so the trace has to outlive the object; the tests
    // declare it first for that reason.
    Trace *m_trace;
    bool m_open;
    bool m_failClose = false;
};

// A window-like QObject whose close can be refused.
class FakeWindow : public QObject
{
public:
    explicit FakeWindow(Trace *trace, bool refuse = false) : m_trace(trace), m_refuse(refuse) {}
    bool close()
    {
        // Counts the attempt even when the close is refused.
        ++m_trace->closes;
        return !m_refuse;
    }

private:
    Trace *m_trace;
    bool m_refuse;
};

// Has a name but no close(), so it serves the look-ups and also as a type that CloseObject must
// reject.
struct NamedItem
{
    QString itemName;
    QString name() const { return itemName; }
};

// The parent owns the child and frees it, so the returned pointer is valid only as long as the
// parent.
QObject *namedChild(QObject *parent, const QString &name)
{
    auto *child = new QObject(parent);
    child->setObjectName(name);
    return child;
}

// A holder of an object without close() is refused when the program is built.
template <class H>
concept CanClose = requires(H &holder) { CloseObject(holder); };
static_assert(CanClose<std::unique_ptr<FakeRecordset>> && CanClose<QPointer<FakeWindow>>);
// Rejected for two reasons: NamedItem and plain QObject have no close(), and a raw pointer isn't a
// holder even though its object could be closed.
static_assert(!CanClose<std::unique_ptr<NamedItem>> && !CanClose<QPointer<QObject>> && !CanClose<FakeRecordset *>);

} // namespace

// --- Object holders ---

TEST(zavUtilitiesObjects, CloseObjectClosesALiveObjectOnceAndEmptiesEveryHolderKind)
{
    Trace owned, shared, tracked;
    auto ownedHolder = std::make_unique<FakeRecordset>(&owned);
    auto sharedHolder = std::make_shared<FakeRecordset>(&shared);
    // The window lives on the stack and the QPointer merely watches it, so closing must empty the
    // holder without deleting the window.
    FakeWindow window(&tracked);
    QPointer<FakeWindow> trackedHolder(&window);

    EXPECT_TRUE(CloseObjects(ownedHolder, sharedHolder, trackedHolder));
    // The holders are empty by now. The second round succeeds and must not raise the close counts
    // above 1.
    EXPECT_TRUE(CloseObjects(ownedHolder, sharedHolder, trackedHolder));

    EXPECT_EQ(ownedHolder, nullptr);
    EXPECT_EQ(sharedHolder, nullptr);
    EXPECT_TRUE(trackedHolder.isNull());
    EXPECT_EQ(owned.closes, 1);
    EXPECT_EQ(shared.closes, 1);
    EXPECT_EQ(tracked.closes, 1);
    EXPECT_TRUE(owned.destroyed);
}

TEST(zavUtilitiesObjects, CloseObjectOnAnObjectClosedByItsOwnerOnlyEmptiesTheHolder)
{
    Trace trace;
    // Created as already closed, which stands for a recordset whose owner closed it first. The
    // holder must be emptied without a second close.
    auto holder = std::make_unique<FakeRecordset>(&trace, false);
    EXPECT_FALSE(IsObjectAlive(holder));
    EXPECT_TRUE(CloseObject(holder));
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(trace.closes, 0);

    Trace gone;
    auto *window = new FakeWindow(&gone);
    QPointer<FakeWindow> tracked(window);
    // Deleting the window makes the QPointer null by itself, and closing through it then has
    // nothing to do but still succeeds.
    delete window;
    EXPECT_FALSE(IsObjectAlive(tracked));
    EXPECT_TRUE(CloseObject(tracked));
    EXPECT_EQ(gone.closes, 0);
}

TEST(zavUtilitiesObjects, AFailedCloseLeavesTheHolderAsItWas)
{
    Trace trace;
    auto holder = std::make_shared<FakeRecordset>(&trace);
    holder->failClose();
    // The exception passes through to the caller, and the holder is emptied only after a close
    // that worked. The object is therefore still reachable and can be closed again.
    EXPECT_THROW(CloseObject(holder), std::runtime_error);
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(IsObjectAlive(holder));

    Trace refused;
    FakeWindow window(&refused, true);
    QPointer<FakeWindow> tracked(&window);
    // A window refuses by returning false instead of throwing; the holder keeps pointing to it all
    // the same.
    EXPECT_FALSE(CloseObject(tracked));
    EXPECT_EQ(tracked.data(), &window);
}

TEST(zavUtilitiesObjects, CloseObjectsStopsAtTheFirstFailure)
{
    Trace first, refused, last;
    FakeWindow a(&first), b(&refused, true), c(&last);
    QPointer<FakeWindow> ha(&a), hb(&b), hc(&c);
    // Holders are handled from left to right. The first is closed and emptied, the second refuses,
    // and the third is never tried, as its close count of 0 shows.
    EXPECT_FALSE(CloseObjects(ha, hb, hc));
    EXPECT_TRUE(ha.isNull());
    EXPECT_FALSE(hb.isNull());
    EXPECT_FALSE(hc.isNull());
    EXPECT_EQ(last.closes, 0);
}

TEST(zavUtilitiesObjects, IsVariantObjectAndReleaseObjectArray)
{
    QObject object;
    QObject *none = nullptr;
    EXPECT_TRUE(IsVariantObject(QVariant::fromValue(&object)));
    // With the second argument true the same live object no longer qualifies.
    EXPECT_FALSE(IsVariantObject(QVariant::fromValue(&object), true));
    // A variant may have an object pointer type and still hold null, which doesn't count as an
    // object.
    EXPECT_FALSE(IsVariantObject(QVariant::fromValue(none)));
    EXPECT_FALSE(IsVariantObject(QVariant(42)));
    EXPECT_FALSE(IsVariantObject(QVariant()));

    Trace trace;
    std::vector<std::unique_ptr<FakeRecordset>> arr;
    arr.push_back(std::make_unique<FakeRecordset>(&trace));
    // A null element is allowed among the live ones. Releasing destroys the objects and leaves the
    // array empty instead of full of nulls.
    arr.push_back(nullptr);
    ReleaseObjectArray(arr);
    EXPECT_TRUE(arr.empty());
    EXPECT_TRUE(trace.destroyed);
}

// --- Look-ups ---

TEST(zavUtilitiesObjects, GetItemOrNothingFindsByNameWithoutRegardToCaseInEveryCollectionKind)
{
    QObject parent;
    // Its object name is empty, so a careless search for an empty name would find it; the look-up
    // has to return nothing.
    QObject *unnamed = new QObject(&parent);
    // The box sits inside Frame, not directly under the parent, so the search must go down through
    // the levels.
    QObject *box = namedChild(namedChild(&parent, QStringLiteral("Frame")), QStringLiteral("txtG07"));
    QHash<QString, QObject *> hash {{QStringLiteral("Поле"), box}};
    std::map<QString, std::shared_ptr<NamedItem>> map {{QStringLiteral("ND"), std::make_shared<NamedItem>()}};
    // The two names differ only in case. Asking for "g32" returns the first in the list, although
    // the second matches exactly.
    NamedItem first {QStringLiteral("G32")}, second {QStringLiteral("g32")};
    QList<NamedItem *> list {&first, &second};

    EXPECT_EQ(GetItemOrNothing(QStringLiteral("TXTG07"), &parent), box);
    EXPECT_EQ(GetItemOrNothing(QStringLiteral("поле"), hash), box);
    // The map is searched by key: the stored item's own name is empty. The result is a raw
    // pointer, and the map keeps ownership.
    EXPECT_EQ(GetItemOrNothing(QStringLiteral("nd"), map), map.begin()->second.get());
    EXPECT_EQ(GetItemOrNothing(QStringLiteral("g32"), list), &first);

    EXPECT_EQ(GetItemOrNothing(QString(), &parent), nullptr) << unnamed;
    EXPECT_EQ(GetItemOrNothing(QStringLiteral("txtG08"), &parent), nullptr);
    EXPECT_EQ(GetItemOrNothing(QStringLiteral("Полe"), hash), nullptr); // Latin e
    EXPECT_EQ(GetItemOrNothing(QString(), list), nullptr);
    EXPECT_EQ(GetItemOrNothing(QStringLiteral("x"), static_cast<QObject *>(nullptr)), nullptr);
}

TEST(zavUtilitiesObjects, TryGetItemAndIsItemsInObjects)
{
    QObject parent;
    QObject *nd = namedChild(&parent, QStringLiteral("ND"));
    namedChild(&parent, QStringLiteral("G32"));
    // Starts out pointing to a real object to show that a failed look-up resets it to null and
    // doesn't leave the old value.
    QObject *item = nd;
    EXPECT_FALSE(TryGetItem(QStringLiteral("Counter"), &parent, item));
    EXPECT_EQ(item, nullptr);
    EXPECT_TRUE(TryGetItem(QStringLiteral("nd"), &parent, item));
    EXPECT_EQ(item, nd);

    // With no names asked for, none can be missing, so the answer is true.
    EXPECT_TRUE(IsItemsInObjects(&parent, QStringList()));
    EXPECT_TRUE(IsItemsInObjects(&parent, {QStringLiteral("ND"), QStringLiteral("g32")}));
    EXPECT_FALSE(IsItemsInObjects(&parent, {QStringLiteral("ND"), QStringLiteral("G33")}));
}

TEST(zavUtilitiesObjects, IsItemsArrayInObjectsReportsAnElementThatIsNoName)
{
    QObject parent;
    // Named with a digit so that the number 7 in the list below, turned into text, finds it.
    namedChild(&parent, QStringLiteral("7"));
    ScriptedAnswerer answers;
    EXPECT_TRUE(IsItemsArrayInObjects(&parent, {QVariant(7)}));
    EXPECT_TRUE(answers.shown().isEmpty());
    // The first element is found, so the check goes on to the second. An object pointer has no
    // text to use as a name, which is reported as type mismatch 13 and gives false.
    EXPECT_FALSE(IsItemsArrayInObjects(&parent, {QVariant(QStringLiteral("7")), QVariant::fromValue(&parent)}));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.texts().first(), QStringLiteral("Ошибка 13 IsItemsArrayInObjects:\n\nНесоответствие типа\n"));
}

TEST(zavUtilitiesObjects, HasPropertySeesDeclaredAndDynamicPropertiesOnly)
{
    QObject obj;
    // The class declares no such property, so this adds a dynamic one to this object alone. It
    // must be found like the declared objectName, and without regard to case.
    obj.setProperty("Tovar", true);
    EXPECT_TRUE(HasProperty(QStringLiteral("ObjectName"), &obj));
    EXPECT_TRUE(HasProperty(QStringLiteral("tovar"), &obj));
    EXPECT_FALSE(HasProperty(QStringLiteral("Caption"), &obj));
    EXPECT_FALSE(HasProperty(QStringLiteral("Tovar"), nullptr));
}

TEST(zavUtilitiesObjects, FieldTestsOverARecord)
{
    QSqlRecord fields;
    fields.append(QSqlField(QStringLiteral("ND")));
    fields.append(QSqlField(QStringLiteral("G32")));
    ScriptedAnswerer answers;

    EXPECT_TRUE(FieldExists(QStringLiteral("nd"), fields));
    EXPECT_FALSE(FieldExists(QStringLiteral("Counter"), fields));
    EXPECT_FALSE(FieldExists(QString(), fields));
    EXPECT_TRUE(AllFieldsExist(fields, QStringList {QStringLiteral("ND"), QStringLiteral("g32")}));
    EXPECT_FALSE(AllFieldsExist(fields, QStringList {QStringLiteral("Counter"), QStringLiteral("ND")}));
    // An empty list of names is satisfied here as well.
    EXPECT_TRUE(AllFieldsExist(fields, QVariantList {}));
    EXPECT_TRUE(answers.shown().isEmpty());

    // Unlike IsItemsArrayInObjects, this check doesn't turn a number into a name: 32 is reported
    // as a type mismatch. The mixed list needs the QVariantList form, since a QStringList can't
    // hold it.
    EXPECT_FALSE(AllFieldsExist(fields, QVariantList {QStringLiteral("ND"), 32}));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.texts().first(), QStringLiteral("Ошибка 13 :\n\nНесоответствие типа\n"));
    EXPECT_EQ(answers.shown().first().style, 16);
}

TEST(zavUtilitiesObjects, FieldExistsOverNamedItems)
{
    NamedItem nd {QStringLiteral("ND")};
    // The null entry has no name to ask for and must be passed over, also when the search runs
    // through to the end.
    QList<NamedItem *> fields {&nd, nullptr};
    EXPECT_TRUE(FieldExists(QStringLiteral("nD"), fields));
    EXPECT_FALSE(FieldExists(QStringLiteral("G32"), fields));
}

TEST(zavUtilitiesObjects, KeyedValuesAndDefaults)
{
    // Holds an invalid value, a typed null and an ordinary text. The first counts as absent
    // although its key is in the map; the second is valid, if null, and counts as present. The
    // keys are stored in upper case and are found in other spellings.
    const QVariantMap coll {{QStringLiteral("EMPTY"), QVariant()},
                            {QStringLiteral("NULL"), QVariant(QMetaType::fromType<int>())},
                            {QStringLiteral("ND"), QStringLiteral("10005020")}};
    EXPECT_FALSE(CollectionHasKey(coll, QStringLiteral("Empty")));
    EXPECT_TRUE(CollectionHasKey(coll, QStringLiteral("null")));
    EXPECT_TRUE(CollectionHasKey(coll, QStringLiteral("nd")));
    EXPECT_FALSE(CollectionHasKey(coll, QStringLiteral("G32")));
    EXPECT_FALSE(CollectionHasKey(QVariantMap(), QStringLiteral("ND")));

    EXPECT_EQ(CollectionItemOrDefault(coll, QStringLiteral("nd"), QVariant(-1)), QVariant(QStringLiteral("10005020")));
    EXPECT_EQ(CollectionItemOrDefault(coll, QStringLiteral("G32"), QVariant(-1)), QVariant(-1));

    QVariant value;
    // A failed look-up reports false and still writes the default into the output.
    EXPECT_FALSE(TryGetCollectionItem(coll, QStringLiteral("G32"), value, QVariant(-1)));
    EXPECT_EQ(value, QVariant(-1));

    const QStringList list {QStringLiteral("a"), QStringLiteral("b")};
    QString text;
    struct Case { qsizetype index; bool found; QString value; };
    // Indexes start at 0, so in a list of two 0 and 1 are found, while 2 and -1 lie just outside
    // and give the default.
    for (const Case &c : {Case {0, true, "a"}, Case {1, true, "b"}, Case {2, false, "-"}, Case {-1, false, "-"}}) {
        EXPECT_EQ(TryGetCollectionItem(list, c.index, text, QStringLiteral("-")), c.found) << c.index;
        EXPECT_EQ(text, c.value) << c.index;
        EXPECT_EQ(CollectionItemOrDefault(list, c.index, QStringLiteral("-")), c.value) << c.index;
    }
}

TEST(zavUtilitiesObjects, JoinCollection)
{
    // The invalid value and the nested list have no text, yet they keep their places as empty
    // parts. Four items therefore give three separators, the last one at the very end.
    const QVariantList items {1, QStringLiteral("два"), QVariant(), QVariant::fromValue(QVariantList {1})};
    EXPECT_EQ(JoinCollection(&items, QStringLiteral(", ")), QStringLiteral("1, два, , "));
    EXPECT_EQ(JoinCollection(static_cast<const QVariantList *>(nullptr), QStringLiteral(",")), QString());
    EXPECT_EQ(JoinCollection(QVariantList(), QStringLiteral(",")), QString());
}

TEST(zavUtilitiesObjects, PairsToCollection)
{
    using Table = QList<QVariantList>;
    // These tables are too small: the first row and the first column are not used, so at least
    // three rows are needed, with a second column in both the key row and the value row.
    for (const Table &tooSmall : {Table {}, Table {{}, {0, "k"}}, Table {{}, {0}, {0}}, Table {{}, {0, "k"}, {0}}})
        EXPECT_FALSE(PairsToCollection(tooSmall).has_value()) << tooSmall.size();

    // Row 1 holds the keys and row 2 the values, from column 1 on. кВт is stored as КВТ with 214;
    // the empty key is skipped; the second КВТ is a duplicate, so its 999 is dropped and the first
    // value stays. The number 5 becomes the key "5".
    const Table arr {
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral("skip"), QStringLiteral("кВт"), QString(), QStringLiteral("КВТ"), 5},
        {QStringLiteral("x"), 214, 0, 999, QStringLiteral("пять")},
    };
    const auto coll = PairsToCollection(arr);
    ASSERT_TRUE(coll.has_value());
    EXPECT_EQ(*coll, (QVariantMap {{QStringLiteral("КВТ"), 214}, {QStringLiteral("5"), QStringLiteral("пять")}}));
}

// --- Arrays ---

TEST(zavUtilitiesObjects, IsArrayEmpty)
{
    EXPECT_TRUE(IsArrayEmpty(QVariant()));
    // A value that isn't an array counts as empty, even a text with characters in it.
    EXPECT_TRUE(IsArrayEmpty(QVariant(QStringLiteral("abc"))));
    EXPECT_TRUE(IsArrayEmpty(QVariant(5)));
    EXPECT_TRUE(IsArrayEmpty(QVariant(QVariantList())));
    // The number of elements decides, not their content: one zero or one empty text makes the
    // array non-empty.
    EXPECT_FALSE(IsArrayEmpty(QVariant(QVariantList {0})));
    EXPECT_FALSE(IsArrayEmpty(QVariant(QStringList {QString()})));
    EXPECT_TRUE(IsArrayEmpty(QStringList()));
}

TEST(zavUtilitiesObjects, AppendToStringArrayPutsTheFirstTextAtIndexOne)
{
    QStringList arr;
    // An empty list first gets an empty text at index 0, so that the first real one lands at 1.
    // Later calls simply append.
    AppendToStringArray(arr, QStringLiteral("a"));
    EXPECT_EQ(arr, (QStringList {QString(), QStringLiteral("a")}));
    AppendToStringArray(arr, QStringLiteral("b"));
    EXPECT_EQ(arr, (QStringList {QString(), QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(zavUtilitiesObjects, IndexInStringArray)
{
    // Ёж stands in two spellings: an exact search for ёж finds index 2, while one that ignores
    // case stops at the first, index 1. Text isn't trimmed, so "HP " isn't found.
    const QStringList arr {QStringLiteral("КВТ"), QStringLiteral("Ёж"), QStringLiteral("ёж"), QStringLiteral("hp")};
    struct Case { QStringList arr; QString text; bool caseSensitive; qsizetype index; };
    const Case cases[] = {
        {arr, QStringLiteral("ёж"), true, 2},
        {arr, QStringLiteral("ЁЖ"), false, 1},
        {arr, QStringLiteral("квт"), false, 0},
        {arr, QStringLiteral("квт"), true, -1},
        {arr, QStringLiteral("HP "), false, -1},
        {{QStringLiteral("one")}, QStringLiteral("ONE"), false, 0},
        {{}, QString(), false, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IndexInStringArray(c.arr, c.text, c.caseSensitive), c.index) << c.text.toStdString();
        EXPECT_EQ(StringArrayContains(c.arr, c.text, c.caseSensitive), c.index >= 0) << c.text.toStdString();
    }
}

TEST(zavUtilitiesObjects, OrderingOfValuesAndMinOfArray)
{
    // Numbers compare by value across types, texts character by character, so "10" precedes "9"
    // and "B" precedes "a". A number precedes a text whatever they contain: 100 comes before "1".
    EXPECT_TRUE(VariantLess(2, 10.5));
    EXPECT_TRUE(VariantLess(QStringLiteral("10"), QStringLiteral("9")));
    EXPECT_TRUE(VariantLess(QStringLiteral("B"), QStringLiteral("a")));
    EXPECT_TRUE(VariantLess(100, QStringLiteral("1")));
    EXPECT_FALSE(VariantLess(QStringLiteral("1"), 100));
    // An empty value ranks as 0, between -1 and 1.
    EXPECT_TRUE(VariantLess(QVariant(), 1));
    EXPECT_TRUE(VariantLess(-1, QVariant()));
    // True sorts before false, as if it were -1 and false 0.
    EXPECT_TRUE(VariantLess(true, false));

    EXPECT_EQ(MinOfArray({3, 1.5, 2}), QVariant(1.5));
    // Capitals come before small letters, so "C" is the smallest here and not "a".
    EXPECT_EQ(MinOfArray({QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a")}), QVariant(QStringLiteral("C")));
    EXPECT_FALSE(MinOfArray({}).isValid());
}

TEST(zavUtilitiesObjects, SortArray)
{
    QVariantList numbers {3, 1, 2};
    SortArray(numbers);
    EXPECT_EQ(numbers, (QVariantList {1, 2, 3}));

    // Numbers are moved to the front and ordered by value, 2.5 before 10; the texts follow in
    // their own order.
    QVariantList mixed {QStringLiteral("b"), 10, QStringLiteral("A"), 2.5};
    SortArray(mixed);
    EXPECT_EQ(mixed, (QVariantList {2.5, 10, QStringLiteral("A"), QStringLiteral("b")}));

    // Cyrillic follows the character codes too: the capital Я comes before the small а.
    QStringList texts {QStringLiteral("я"), QStringLiteral("а"), QStringLiteral("Я")};
    SortArray(texts);
    EXPECT_EQ(texts, (QStringList {QStringLiteral("Я"), QStringLiteral("а"), QStringLiteral("я")}));

    QVariantList empty;
    SortArray(empty);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(zavUtilitiesObjects, Sort2DArrayOrdersRowsOrColumnsAsRecords)
{
    // Whole rows move together: sorting on column 0 carries the 3 along with "a" to the top.
    QList<QVariantList> rows {{QStringLiteral("b"), 1}, {QStringLiteral("c"), 2}, {QStringLiteral("a"), 3}};
    Sort2DArray(rows, 0, false);
    EXPECT_EQ(rows, (QList<QVariantList> {{QStringLiteral("a"), 3}, {QStringLiteral("b"), 1}, {QStringLiteral("c"), 2}}));

    // With the last argument true the columns are the records and the key is a row. Row 1 holds
    // 30, 10, 20, so the columns are taken in the order 2, 3, 1 and x ends up last.
    QList<QVariantList> columns {{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, {30, 10, 20}};
    Sort2DArray(columns, 1, true);
    EXPECT_EQ(columns, (QList<QVariantList> {{QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("x")}, {10, 20, 30}}));

    // Rows of unequal length, or a key outside the table, leave the array untouched. The ragged
    // rows are out of order on purpose, so that an unwanted sort would show.
    const QList<QVariantList> ragged {{2, 1}, {1}};
    struct Case { QList<QVariantList> arr; int key; bool columns; };
    for (const Case &c : {Case {ragged, 0, false}, Case {ragged, 0, true}, Case {rows, 2, false}, Case {rows, -1, false},
                          Case {columns, 2, true}}) {
        QList<QVariantList> arr = c.arr;
        Sort2DArray(arr, c.key, c.columns);
        EXPECT_EQ(arr, c.arr) << c.key;
    }

    // 32768 rows are too many, and the array must come back unsorted. The first row holds 1 and
    // the others 0, so a sort would have moved it away from the front.
    QList<QVariantList> tooMany(32768, QVariantList {0});
    tooMany.first() = {1};
    Sort2DArray(tooMany, 0, false);
    EXPECT_EQ(tooMany.first(), QVariantList {1});
}

// --- Wait cursor and pauses ---

TEST(zavUtilitiesObjects, BusyCursorDoesNotNest)
{
    BusyCursor();
    // Two calls and a single restore below: the busy state is set, not counted, so one
    // RestoreCursor ends it.
    BusyCursor();
    EXPECT_EQ(GetMousePointer(), 11);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    RestoreCursor();
    EXPECT_EQ(GetMousePointer(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Puts two cursors on the application's stack from outside. After a busy spell neither may
    // come back, so restoring has to clear the whole stack and not just its top.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    QGuiApplication::setOverrideCursor(Qt::IBeamCursor);
    BusyCursor();
    RestoreCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(zavUtilitiesObjects, SetMousePointerKeepsOneValue)
{
    for (int value : {1, 3, 11, 13, 14}) {
        SetMousePointer(value);
        EXPECT_EQ(GetMousePointer(), value);
    }
    // Values outside the accepted range are ignored, so 14 from the last turn of the loop is still
    // in force.
    SetMousePointer(-7);
    SetMousePointer(100);
    EXPECT_EQ(GetMousePointer(), 14);
    // 0 stands for no special pointer and removes the override.
    SetMousePointer(0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(zavUtilitiesObjects, BusyCursorGuardRestoresOnEveryWayOut)
{
    try {
        BusyCursorGuard busy;
        EXPECT_EQ(GetMousePointer(), 11);
        // Leaves the block past the guard, whose destructor must restore the pointer while the
        // exception is on its way out.
        throw std::runtime_error("failed step");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(GetMousePointer(), 0);
    {
        // The guards are destroyed in reverse order, and the outer one may find the pointer
        // already restored. What counts is that no override is left after both.
        BusyCursorGuard outer;
        BusyCursorGuard inner;
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(zavUtilitiesObjects, PauseWaitsWhileHandlingEvents)
{
    bool timerRan = false;
    // This fires only if events are handled during the pause, which tells a waiting loop from a
    // plain sleep.
    QTimer::singleShot(10, [&timerRan] { timerRan = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    Pause(0.1f);
    EXPECT_GE(elapsed.elapsed(), 100);
    // The upper limit is wide, so that a slow machine doesn't fail the test.
    EXPECT_LT(elapsed.elapsed(), 2000);
    EXPECT_TRUE(timerRan);
}

TEST(zavUtilitiesObjects, PauseOfNothingReturnsAtOnce)
{
    bool timerRan = false;
    QTimer::singleShot(0, [&timerRan] { timerRan = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    // Zero, a negative time and a value that is not a number must all return at once. Comparisons
    // with the last are false, so a loop that waits until enough time has passed would never end.
    // No events are handled either, and the timer stays pending.
    for (float seconds : {0.0f, -5.0f, std::nanf("")})
        Pause(seconds);
    EXPECT_LT(elapsed.elapsed(), 50);
    EXPECT_FALSE(timerRan);
    // Lets the pending timer run now, while timerRan still exists. Its callback holds a reference
    // to that local variable and must not fire after the test has returned.
    QCoreApplication::processEvents();
}
