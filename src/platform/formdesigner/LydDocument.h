#pragma once

#include "platform/printprocessor/FormFile.h"

#include <QDomDocument>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// The binding of a layout's fields to the elements of a document's XML, read
// from the form set's configuration (<prefix>.cfg.xml):
//
//   <designer layout="qnInventory.lyd" root="Inventory">
//     <field name="Номер" element="Number" required="1"/>
//     <field name="Документы.Наименование.1" element="Documents/Document[1]/Name"/>
//   </designer>
//
// An element path runs from the document's root element; "[n]" picks the
// n-th element of that name (from 1), so table rows are numbered elements.
// Missing elements are made when a value is stored.
struct FieldBinding
{
    QString name;
    QString element;
    bool required = false;
};

struct DesignerConfig
{
    QString layoutPath; // absolute
    QString root;       // the root element the document must have ("" any)
    QVector<FieldBinding> fields;

    const FieldBinding *binding(const QString &name) const;
};

namespace DesignerConfigs {
// Nothing, with error set to a Russian text naming the file, when the file is
// missing or not a configuration.
std::optional<DesignerConfig> read(const QString &path, QString *error);
} // namespace DesignerConfigs

// The document being edited: its XML and the values of the bound fields.
class LydDocument
{
public:
    // False with error set when the text is not XML or has another root.
    bool load(const QString &xml, const DesignerConfig &config, QString *error);
    QString toXml(bool indented) const;

    // The bound field's text ("" when its element is missing or the field is unbound).
    QString value(const QString &field) const;
    // Stores the text into the field's element (made when missing); false for an unbound field.
    bool setValue(const QString &field, const QString &text);
    bool isBound(const QString &field) const { return m_config.binding(field) != nullptr; }

private:
    QDomElement find(const QString &path, bool make);

    DesignerConfig m_config;
    QDomDocument m_doc;
};
