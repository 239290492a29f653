#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <string_view>

// A text as the key of a cache, its hash worked out once: a cache that looks
// a text up and then keeps it hashes it once, not twice, and with the
// standard library's hash of the characters, cheaper on long SQL texts than
// QHash's seeded one.
struct TextKey
{
    explicit TextKey(const QString &text) : text(text), hash(hashOf(text)) {}
    TextKey(const QString &text, size_t hash) : text(text), hash(hash) {}

    QString text;
    size_t hash;

    bool operator==(const TextKey &other) const { return hash == other.hash && text == other.text; }
    static size_t hashOf(QStringView text)
    {
        return std::hash<std::u16string_view>()(std::u16string_view(text.utf16(), size_t(text.size())));
    }
    struct Hash
    {
        size_t operator()(const TextKey &key) const noexcept { return key.hash; }
    };
};
