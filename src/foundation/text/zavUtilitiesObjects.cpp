/*
 * Orders loose QVariant values, finds properties and record fields by name, joins and sorts lists,
 * and controls the application-wide override cursor. Comparisons of values run through kindOf and
 * VariantLess, which give MinOfArray, Sort2DArray and the QVariantList form of SortArray one
 * common order. The pointer functions keep nothing themselves: Qt's override cursor stack is the
 * shared state, and SetMousePointer adds an entry just when that stack is empty. Pause handles
 * events while it waits, so other program code can run before it returns.
 */
#include "foundation/text/zavUtilitiesObjects.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QThread>
#include <QTimer>

#include <cmath>

namespace zavUtilities {

namespace {

const qint32 TypeMismatch = 13;
const qsizetype MaxSortRecords = 32768;

enum class Kind { Empty, Number, Text, Other };

// The stored type decides, not the content: the QString "12" is Text and a bool is Number. A null
// QString is still a valid variant and so Text, not Empty.
Kind kindOf(const QVariant &v)
{
    if (!v.isValid())
        return Kind::Empty;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Float:
    case QMetaType::Double:
        return Kind::Number;
    case QMetaType::QString:
        return Kind::Text;
    default:
        return Kind::Other;
    }
}

// True counts as -1, as in the program's own arithmetic.
double numberOf(const QVariant &v)
{
    if (!v.isValid())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    return v.toDouble();
}

template <class T>
bool lessOf(const T &a, const T &b)
{
    if constexpr (std::is_same_v<T, QVariant>)
        return VariantLess(a, b);
    else
        return a < b;
}

// After pass i the smallest of the remaining elements stands at i: 3,1,2 becomes 1,3,2 and then
// 1,2,3. Equal elements can change their order, since a swap carries one past the other: with two
// equal 2s before a 1, the first 2 ends last.
template <class T>
void exchangeSort(QList<T> &arr)
{
    for (qsizetype i = 0; i < arr.size(); ++i) {
        for (qsizetype j = i + 1; j < arr.size(); ++j) {
            if (lessOf(arr.at(j), arr.at(i)))
                arr.swapItemsAt(i, j);
        }
    }
}

bool isRectangular(const QList<QVariantList> &arr)
{
    for (const QVariantList &row : arr) {
        if (row.size() != arr.first().size())
            return false;
    }
    return true;
}

void swapColumns(QList<QVariantList> &arr, qsizetype a, qsizetype b)
{
    for (QVariantList &row : arr)
        row.swapItemsAt(a, b);
}

void sortRows(QList<QVariantList> &arr, qsizetype key)
{
    for (qsizetype i = 0; i < arr.size(); ++i) {
        for (qsizetype j = i + 1; j < arr.size(); ++j) {
            if (VariantLess(arr.at(j).at(key), arr.at(i).at(key)))
                arr.swapItemsAt(i, j);
        }
    }
}

// Whole columns move, the key row included, so each comparison reads the key row as the earlier
// swaps left it.
void sortColumns(QList<QVariantList> &arr, qsizetype key)
{
    const qsizetype records = arr.at(key).size();
    for (qsizetype i = 0; i < records; ++i) {
        for (qsizetype j = i + 1; j < records; ++j) {
            if (VariantLess(arr.at(key).at(j), arr.at(key).at(i)))
                swapColumns(arr, i, j);
        }
    }
}

// --- Mouse pointer values and cursor shapes ---

struct PointerShape
{
    int value;
    Qt::CursorShape shape;
};

// Value 4 has no entry, so SetMousePointer(4) changes nothing. SizeAllCursor stands twice and
// valueOf takes the first match: a pointer set as 15 reads back as 5.
const PointerShape PointerShapes[] = {
    {1, Qt::ArrowCursor},      {2, Qt::CrossCursor},      {3, Qt::IBeamCursor},
    {5, Qt::SizeAllCursor},    {6, Qt::SizeBDiagCursor},  {7, Qt::SizeVerCursor},
    {8, Qt::SizeFDiagCursor},  {9, Qt::SizeHorCursor},    {10, Qt::UpArrowCursor},
    {11, Qt::WaitCursor},      {12, Qt::ForbiddenCursor}, {13, Qt::BusyCursor},
    {14, Qt::WhatsThisCursor}, {15, Qt::SizeAllCursor},
};

std::optional<Qt::CursorShape> shapeOf(int value)
{
    for (const PointerShape &p : PointerShapes) {
        if (p.value == value)
            return p.shape;
    }
    return std::nullopt;
}

int valueOf(Qt::CursorShape shape)
{
    for (const PointerShape &p : PointerShapes) {
        if (p.shape == shape)
            return p.value;
    }
    return PointerDefault;
}

bool haveGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

void clearOverrideCursors()
{
    // Pops the stack until it is empty, entries pushed by other code included, so one call is
    // enough however many were set.
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

// Waits for events for at most ms milliseconds, handling them as they come.
void processEventsFor(qint64 ms)
{
    if (QCoreApplication::instance() == nullptr) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// --- Object holders ---

bool IsVariantObject(const QVariant &v, bool negate)
{
    if (!v.isValid() || !(v.metaType().flags() & QMetaType::PointerToQObject))
        return false;
    return v.value<QObject *>() != nullptr ? !negate : false;
}

// --- Collections ---

namespace detail {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool reportTypeMismatch(const QString &place)
{
    // The pending error has to be set before ShowError and is cleared after it, so it is not left
    // behind for a later report. The fixed false lets callers return this call directly.
    PendingError::set(TypeMismatch, QStringLiteral("Несоответствие типа"));
    ErrorHandle::ShowError(place);
    PendingError::clear();
    return false;
}

// All or nothing: one unsuitable value gives nullopt instead of a shorter list, while an empty
// list gives an empty list. Without textsOnly numbers pass too, bools among them; an invalid value
// fails in both modes.
std::optional<QStringList> textsOf(const QVariantList &values, bool textsOnly)
{
    QStringList texts;
    for (const QVariant &v : values) {
        const Kind kind = kindOf(v);
        if (kind != Kind::Text && (textsOnly || kind != Kind::Number))
            return std::nullopt;
        texts.append(v.toString());
    }
    return texts;
}

} // namespace detail

bool HasProperty(const QString &name, const QObject *obj)
{
    if (obj == nullptr || name.isEmpty())
        return false;
    // The meta object is walked by index because indexOfProperty() compares names exactly; the
    // count takes in inherited properties. Names added with setProperty() are kept apart and need
    // the second loop.
    const QMetaObject *meta = obj->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        if (detail::sameName(QString::fromLatin1(meta->property(i).name()), name))
            return true;
    }
    const auto dynamicNames = obj->dynamicPropertyNames();
    for (const QByteArray &dynamicName : dynamicNames) {
        if (detail::sameName(QString::fromUtf8(dynamicName), name))
            return true;
    }
    return false;
}

bool FieldExists(const QString &name, const QSqlRecord &fields)
{
    const int index = name.isEmpty() ? -1 : fields.indexOf(name);
    return index >= 0 && !fields.fieldName(index).isEmpty();
}

QString JoinCollection(const QVariantList *coll, const QString &sep)
{
    return coll == nullptr ? QString() : JoinCollection(*coll, sep);
}

QString JoinCollection(const QVariantList &coll, const QString &sep)
{
    QStringList texts;
    texts.reserve(coll.size());
    for (const QVariant &item : coll)
        texts.append(item.toString());
    return texts.join(sep);
}

QString JoinCollection(const QStringList *coll, const QString &sep)
{
    return coll == nullptr ? QString() : coll->join(sep);
}

std::optional<QVariantMap> PairsToCollection(const QList<QVariantList> &arr)
{
    if (arr.size() < 3 || arr.at(1).size() < 2 || arr.at(2).size() < 2)
        return std::nullopt;
    QVariantMap result;
    // The shorter row sets the limit: with rows of 4 keys and 3 items upper is 2, so pairs 1 and 2
    // are read and key 3 is dropped. Element 0 of both rows is never used.
    const qsizetype upper = std::min(arr.at(1).size(), arr.at(2).size()) - 1;
    for (qsizetype i = 1; i <= upper; ++i) {
        const QString key = arr.at(1).at(i).toString().toUpper();
        if (!key.isEmpty() && !result.contains(key))
            result.insert(key, arr.at(2).at(i));
    }
    return result;
}

// --- Arrays ---

bool IsArrayEmpty(const QVariant &arr)
{
    // Texts and byte arrays are ruled out by their type, whatever canConvert() says of them: a
    // filled QString still counts as no array.
    if (!arr.canConvert<QVariantList>() || arr.typeId() == QMetaType::QString
        || arr.typeId() == QMetaType::QByteArray)
        return true;
    return arr.value<QVariantList>().isEmpty();
}

void AppendToStringArray(QStringList &arr, const QString &text)
{
    if (arr.isEmpty())
        arr.append(QString());
    arr.append(text);
}

qsizetype IndexInStringArray(const QStringList &arr, const QString &text, bool caseSensitive)
{
    const QString wanted = caseSensitive ? text : text.toUpper();
    for (qsizetype i = 0; i < arr.size(); ++i) {
        if ((caseSensitive ? arr.at(i) : arr.at(i).toUpper()) == wanted)
            return i;
    }
    return -1;
}

bool StringArrayContains(const QStringList &arr, const QString &text, bool caseSensitive)
{
    return IndexInStringArray(arr, text, caseSensitive) >= 0;
}

bool VariantLess(const QVariant &a, const QVariant &b)
{
    Kind ka = kindOf(a);
    Kind kb = kindOf(b);
    // An Empty takes the kind of the other side: 0 beside a number, the empty text beside a text.
    // Two Empties both become numbers, 0 < 0 is false, and they rank as equal. A True, being -1,
    // sorts before an Empty.
    if (ka == Kind::Empty)
        ka = kb == Kind::Text ? Kind::Text : Kind::Number;
    if (kb == Kind::Empty)
        kb = ka == Kind::Text ? Kind::Text : Kind::Number;
    if (ka == Kind::Number && kb == Kind::Number)
        return numberOf(a) < numberOf(b);
    if (ka == Kind::Text && kb == Kind::Text)
        return a.toString() < b.toString();
    if (ka == Kind::Number && kb == Kind::Text)
        return true;
    if (ka == Kind::Text && kb == Kind::Number)
        return false;
    // Reached when a value of another kind, such as a date, takes part. Values that cannot be
    // compared are unordered, which gives false both ways round.
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

QVariant MinOfArray(const QVariantList &arr)
{
    // value(0) gives an invalid QVariant for an empty list, so no separate check is needed. Among
    // equal elements the first is kept.
    QVariant smallest = arr.value(0);
    for (const QVariant &element : arr) {
        if (VariantLess(element, smallest))
            smallest = element;
    }
    return smallest;
}

void SortArray(QVariantList &arr)
{
    exchangeSort(arr);
}

void SortArray(QStringList &arr)
{
    exchangeSort(arr);
}

void Sort2DArray(QList<QVariantList> &arr, int keyIndex, bool columnsAreRecords)
{
    // isEmpty() must come before the later first(), which needs a row. With columnsAreRecords and
    // key 0 the rows 3,1,2 and a,b,c become 1,2,3 and b,c,a.
    if (arr.isEmpty() || keyIndex < 0 || !isRectangular(arr))
        return;
    const qsizetype records = columnsAreRecords ? arr.first().size() : arr.size();
    const qsizetype keys = columnsAreRecords ? arr.size() : arr.first().size();
    if (records >= MaxSortRecords || keyIndex >= keys)
        return;
    if (columnsAreRecords)
        sortColumns(arr, keyIndex);
    else
        sortRows(arr, keyIndex);
}

// --- Wait cursor and pauses ---

void BusyCursor()
{
    SetMousePointer(PointerHourglass);
}

void RestoreCursor()
{
    SetMousePointer(PointerDefault);
}

void SetMousePointer(int value)
{
    if (!haveGuiApplication())
        return;
    if (value == PointerDefault) {
        clearOverrideCursors();
        return;
    }
    const auto shape = shapeOf(value);
    if (!shape)
        return;
    if (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::changeOverrideCursor(QCursor(*shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(*shape));
}

int GetMousePointer()
{
    if (!haveGuiApplication())
        return PointerDefault;
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor == nullptr ? PointerDefault : valueOf(cursor->shape());
}

// Measured on the monotonic clock, so a pause across midnight ends on time.
void Pause(float seconds)
{
    // Written as a negation so that NaN, for which the comparison is false, also returns at once.
    if (!(seconds > 0))
        return;
    const double wanted = double(seconds) * 1000.0;
    const qint64 start = Clock::monotonicMs();
    for (;;) {
        const double left = wanted - double(Clock::monotonicMs() - start);
        if (left <= 0)
            return;
        // The rest is worked out anew from the start time, so late wake-ups do not add up: 90
        // seconds run as a slice of 60000 ms and then about 30000. Rounding up makes a rest of 0.3
        // ms wait 1 ms instead of spinning with 0.
        processEventsFor(static_cast<qint64>(std::ceil(std::min(left, 60000.0))));
    }
}

} // namespace zavUtilities
