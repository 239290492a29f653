#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// A converter scheme as its XSD describes it: the root table, its child
// tables in sequence order and how each child links to its parent row.
struct ConvTable
{
    QString name;
    // (child column, parent column) pairs
    QList<QPair<QString, QString>> links;
    QList<ConvTable> children;

    const ConvTable *child(const QString &childName) const;
    // The parent columns the children need.
    QStringList parentColumnsOfLinks() const;
};

struct ConvScheme
{
    ConvTable root;
    QStringList keyFields;
};

namespace ConvSchemes {

// The namespace of the scheme's own attributes (key, link).
inline constexpr const char *kNamespace = "urn:zilmor:converter";

// The scheme file of the id in the folder (the name compared without regard to case); "" when none.
QString schemeFile(const QString &folder, const QString &schemeId);
// The scheme read from its XSD; none with the reason when it does not load
// or declares no element.
std::optional<ConvScheme> load(const QString &path, QString *reason = nullptr);

} // namespace ConvSchemes
