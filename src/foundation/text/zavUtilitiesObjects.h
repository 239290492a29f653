#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// Objects whose owner may already have closed them, look-ups by name that let
// no failure escape, plain arrays and the wait cursor that brackets every long
// operation. Free functions; nothing is kept between calls.
//
// Holders: std::unique_ptr, std::shared_ptr and QPointer of an object. An
// object that has isOpen() is alive while it is open; any other held object
// is alive while it is held (a QPointer empties itself when its object goes).
//
// Collections: maps keyed by name (QHash, QMap, std::map of QString), lists of
// named items (an item's name is its name() or, for a QObject, its
// objectName()) and the children of a QObject. Names and keys are compared
// without regard to letter case, as every collection of the program does;
// an empty name finds nothing. Positions in lists are counted from 0.
//
// Arrays: QList / QStringList / QVariantList. Two-dimensional arrays are
// lists of rows: arr[first index][second index].
namespace zavUtilities {

// --- Object holders and liveness ---

template <class T>
concept Closable = requires(T &object) { object.close(); };

template <class T>
concept HasOpenState = requires(const T &object) {
    { object.isOpen() } -> std::convertible_to<bool>;
};

namespace detail {

template <class T, class D>
T *heldObject(const std::unique_ptr<T, D> &holder) { return holder.get(); }
template <class T>
T *heldObject(const std::shared_ptr<T> &holder) { return holder.get(); }
template <class T>
T *heldObject(const QPointer<T> &holder) { return holder.data(); }

template <class T>
bool isAlive(const T &object)
{
    if constexpr (HasOpenState<T>)
        return object.isOpen();
    else
        return true;
}

} // namespace detail

template <class H>
concept ObjectHolder = requires(const H &holder) { detail::heldObject(holder); }
    && std::is_default_constructible_v<H> && std::is_move_assignable_v<H>;

template <ObjectHolder H>
using HeldType = std::remove_pointer_t<decltype(detail::heldObject(std::declval<const H &>()))>;

// False for an empty holder and for an object that has been closed already.
template <ObjectHolder H>
bool IsObjectAlive(const H &holder)
{
    const auto *object = detail::heldObject(holder);
    return object != nullptr && detail::isAlive(*object);
}

// Closes the held object when it is alive, then empties the holder. A close
// that fails (it throws, or it answers false as a window whose close was
// refused does) leaves the holder as it was; the answer is false then. A
// second CloseObject on the same holder does nothing and answers true.
template <ObjectHolder H>
    requires Closable<HeldType<H>>
bool CloseObject(H &holder)
{
    auto *object = detail::heldObject(holder);
    if (object != nullptr && detail::isAlive(*object)) {
        if constexpr (std::convertible_to<decltype(object->close()), bool>) {
            if (!object->close())
                return false;
        } else {
            object->close();
        }
    }
    holder = H {};
    return true;
}

// CloseObject on each holder from the first to the last; the first failure
// stops the run.
template <ObjectHolder... H>
bool CloseObjects(H &...holders)
{
    return (CloseObject(holders) && ...);
}

// True (not negate) for a value that holds a QObject; false for an empty
// reference and for a value that is no object.
bool IsVariantObject(const QVariant &v, bool negate = false);

// Empties every element, then the array.
template <class Container>
void ReleaseObjectArray(Container &arr)
{
    for (auto &element : arr)
        element = std::remove_reference_t<decltype(element)> {};
    arr.clear();
}

// --- Look-ups in collections ---

namespace detail {

bool sameName(const QString &a, const QString &b);

template <class T>
concept NamedByName = requires(const T &item) {
    { item.name() } -> std::convertible_to<QString>;
};

template <class T>
QString itemName(const T &item)
{
    if constexpr (NamedByName<T>)
        return item.name();
    else
        return item.objectName();
}

template <class P>
auto *rawPointer(const P &p)
{
    if constexpr (std::is_pointer_v<P>)
        return p;
    else
        return heldObject(p);
}

template <class C>
concept KeyedCollection = requires(const C &coll) {
    typename C::key_type;
    typename C::mapped_type;
    requires std::same_as<typename C::key_type, QString>;
};

// The entry under key: the exact key first, then one that differs in case.
template <KeyedCollection C>
auto findKey(const C &coll, const QString &key)
{
    if (key.isEmpty())
        return coll.end();
    auto it = coll.find(key);
    if (it != coll.end())
        return it;
    for (it = coll.begin(); it != coll.end(); ++it) {
        if constexpr (requires { it.key(); }) {
            if (sameName(it.key(), key))
                return it;
        } else {
            if (sameName(it->first, key))
                return it;
        }
    }
    return it;
}

template <KeyedCollection C>
const auto &mappedValue(typename C::const_iterator it)
{
    if constexpr (requires { it.value(); })
        return it.value();
    else
        return it->second;
}

} // namespace detail

// The item of a keyed collection whose values are object pointers or holders.
template <detail::KeyedCollection C>
auto *GetItemOrNothing(const QString &key, const C &coll)
{
    const auto it = detail::findKey(coll, key);
    using Raw = decltype(detail::rawPointer(std::declval<typename C::mapped_type>()));
    return it == coll.end() ? Raw {} : detail::rawPointer(detail::mappedValue<C>(it));
}

// The first item of a list of named items (pointers or holders).
template <class C>
    requires(!detail::KeyedCollection<C>) && requires(const C &coll) { detail::rawPointer(*coll.begin()); }
auto *GetItemOrNothing(const QString &key, const C &coll)
{
    using Raw = decltype(detail::rawPointer(*coll.begin()));
    if (key.isEmpty())
        return Raw {};
    for (const auto &element : coll) {
        auto *item = detail::rawPointer(element);
        if (item != nullptr && detail::sameName(detail::itemName(*item), key))
            return item;
    }
    return Raw {};
}

// A child (at any depth) of coll by its object name.
template <class T = QObject>
T *GetItemOrNothing(const QString &key, const QObject *coll)
{
    if (coll == nullptr || key.isEmpty())
        return nullptr;
    if (T *exact = coll->findChild<T *>(key))
        return exact;
    const auto children = coll->findChildren<T *>();
    for (T *child : children) {
        if (detail::sameName(child->objectName(), key))
            return child;
    }
    return nullptr;
}

template <class C, class T>
bool TryGetItem(const QString &key, const C &coll, T *&item)
{
    if constexpr (std::is_convertible_v<const C &, const QObject *>)
        item = GetItemOrNothing<T>(key, coll);
    else
        item = GetItemOrNothing(key, coll);
    return item != nullptr;
}

// True when obj has a property of that name (declared or dynamic).
bool HasProperty(const QString &name, const QObject *obj);

// True when every name is found in coll; an empty list gives true.
template <class C>
bool IsItemsInObjects(const C &coll, const QStringList &names)
{
    for (const QString &name : names) {
        const auto *item = GetItemOrNothing(name, coll);
        if (item == nullptr)
            return false;
    }
    return true;
}

namespace detail {
// Reports a type mismatch (error 13) with the place and answers false.
bool reportTypeMismatch(const QString &place);
std::optional<QStringList> textsOf(const QVariantList &values, bool textsOnly);
}

// The same over a list of values; a value that is no text nor number is
// reported with the place "IsItemsArrayInObjects" and gives false.
template <class C>
bool IsItemsArrayInObjects(const C &coll, const QVariantList &names)
{
    const auto texts = detail::textsOf(names, false);
    if (!texts)
        return detail::reportTypeMismatch(QStringLiteral("IsItemsArrayInObjects"));
    return IsItemsInObjects(coll, *texts);
}

// True when fields has a field of that name.
bool FieldExists(const QString &name, const QSqlRecord &fields);

template <class C>
bool FieldExists(const QString &name, const C &fields)
{
    const auto *field = GetItemOrNothing(name, fields);
    return field != nullptr && !detail::itemName(*field).isEmpty();
}

// True when every name is a field of fields; all names are looked up.
template <class C>
bool AllFieldsExist(const C &fields, const QStringList &names)
{
    bool all = true;
    for (const QString &name : names)
        all = FieldExists(name, fields) && all;
    return all;
}

// Every element must be a text: any other reports a type mismatch (no place)
// and gives false.
template <class C>
bool AllFieldsExist(const C &fields, const QVariantList &names)
{
    const auto texts = detail::textsOf(names, true);
    if (!texts)
        return detail::reportTypeMismatch(QString());
    return AllFieldsExist(fields, *texts);
}

namespace detail {
template <class V>
bool isEmptyValue(const V &value)
{
    if constexpr (std::is_same_v<V, QVariant>)
        return !value.isValid();
    else if constexpr (requires { value == nullptr; })
        return value == nullptr;
    else
        return false;
}
}

// True when the item under key is there and is not Empty (an invalid QVariant
// or a null pointer).
template <detail::KeyedCollection C>
bool CollectionHasKey(const C &coll, const QString &key)
{
    if (coll.empty())
        return false;
    const auto it = detail::findKey(coll, key);
    return it != coll.end() && !detail::isEmptyValue(detail::mappedValue<C>(it));
}

// The value under key (keyed collection) or at index (list); default when
// there is none.
template <detail::KeyedCollection C>
bool TryGetCollectionItem(const C &coll, const QString &key, typename C::mapped_type &value,
                          const typename C::mapped_type &defaultValue)
{
    const auto it = detail::findKey(coll, key);
    const bool found = it != coll.end();
    value = found ? detail::mappedValue<C>(it) : defaultValue;
    return found;
}

template <class T>
bool TryGetCollectionItem(const QList<T> &coll, qsizetype index, T &value, const T &defaultValue)
{
    const bool found = index >= 0 && index < coll.size();
    value = found ? coll.at(index) : defaultValue;
    return found;
}

template <detail::KeyedCollection C>
typename C::mapped_type CollectionItemOrDefault(const C &coll, const QString &key,
                                                const typename C::mapped_type &defaultValue)
{
    typename C::mapped_type value;
    TryGetCollectionItem(coll, key, value, defaultValue);
    return value;
}

template <class T>
T CollectionItemOrDefault(const QList<T> &coll, qsizetype index, const T &defaultValue)
{
    return coll.value(index, defaultValue);
}

template <class C>
void ClearCollection(C &coll)
{
    coll.clear();
}

// The items as texts with sep between them; nothing gives the empty text.
QString JoinCollection(const QVariantList *coll, const QString &sep);
QString JoinCollection(const QVariantList &coll, const QString &sep);
QString JoinCollection(const QStringList *coll, const QString &sep);

// A keyed collection from a table of pairs: for every i from 1 on whose key
// arr[1][i] is not empty, the item arr[2][i] under the upper-cased key.
// Nothing unless arr has rows 1 and 2 and they reach index 1. A key met
// twice keeps its first item.
std::optional<QVariantMap> PairsToCollection(const QList<QVariantList> &arr);

// --- Arrays ---

template <class C>
bool IsArrayEmpty(const C &arr)
{
    return arr.isEmpty();
}

// True for a value that holds no list, and for an empty list.
bool IsArrayEmpty(const QVariant &arr);

// Appends text. An empty array first gets an empty element 0, so the first
// text lands at index 1.
void AppendToStringArray(QStringList &arr, const QString &text);

// The index of the first element equal to text (case-sensitive, or the
// upper-cased texts compared); -1 when none is.
qsizetype IndexInStringArray(const QStringList &arr, const QString &text, bool caseSensitive);
bool StringArrayContains(const QStringList &arr, const QString &text, bool caseSensitive);

// The ordering of values: numbers by value, texts exactly by character codes,
// a number before a text; Empty counts as 0 or as the empty text.
bool VariantLess(const QVariant &a, const QVariant &b);

// The smallest element; Empty for an empty array.
QVariant MinOfArray(const QVariantList &arr);

template <class T>
void SwapVariants(T &a, T &b)
{
    std::swap(a, b);
}

// Exchange sort, ascending.
void SortArray(QVariantList &arr);
void SortArray(QStringList &arr);

// Rows (columnsAreRecords false) or columns (true) are the records, ordered
// by the value in column or row keyIndex. Nothing happens for a table that is
// not rectangular, a key outside it or 32768 records or more.
void Sort2DArray(QList<QVariantList> &arr, int keyIndex, bool columnsAreRecords);

// --- Wait cursor and pauses ---

// Pointer values: 0 default, 1 arrow, 2 cross, 3 I-beam, 5 and 15 size all,
// 6 size NE-SW, 7 size N-S, 8 size NW-SE, 9 size W-E, 10 up arrow,
// 11 hourglass, 12 no drop, 13 arrow and hourglass, 14 arrow and question.
enum MousePointer {
    PointerDefault = 0,
    PointerArrow = 1,
    PointerHourglass = 11,
};

// The screen-wide pointer is one value, not a stack: BusyCursor twice and
// RestoreCursor once shows the default pointer again.
void BusyCursor();
void RestoreCursor();
void SetMousePointer(int value);
int GetMousePointer();

// Processes window events until the given seconds have passed.
void Pause(float seconds);

// BusyCursor for the life of the guard; RestoreCursor on every way out.
class BusyCursorGuard
{
public:
    BusyCursorGuard() { BusyCursor(); }
    ~BusyCursorGuard() { RestoreCursor(); }
    BusyCursorGuard(const BusyCursorGuard &) = delete;
    BusyCursorGuard &operator=(const BusyCursorGuard &) = delete;
};

} // namespace zavUtilities
