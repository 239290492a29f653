/*
 * Ties named form fields to elements of an XML document. DesignerConfigs::read turns a settings
 * file into field bindings and a layout path, stopping with a message at the first error.
 * LydDocument::load then takes the data together with such a configuration, and value and setValue
 * look up a field's binding and follow its element path through the tree. toXml gives the tree
 * back as text with the changes made.
 */
#include "platform/formdesigner/LydDocument.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

// The pointer leads into the fields list, so it holds only until that list changes.
const FieldBinding *DesignerConfig::binding(const QString &name) const
{
    for (const FieldBinding &f : fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

namespace DesignerConfigs {
namespace {

QString fault(const QString &path, const QString &text)
{
    return QStringLiteral("Ошибка в файле настройки формы %1: %2").arg(path, text);
}

// Reads only the attributes and leaves the reader on the field's start tag; the caller moves past
// the element. Only the exact text 1 makes a field required.
bool readField(QXmlStreamReader &xml, DesignerConfig &config, const QString &path, QString *error)
{
    FieldBinding f;
    f.name = xml.attributes().value(QLatin1String("name")).toString();
    f.element = xml.attributes().value(QLatin1String("element")).toString();
    f.required = xml.attributes().value(QLatin1String("required")) == u"1";
    if (f.name.isEmpty() || f.element.isEmpty()) {
        *error = fault(path, QStringLiteral("поле без имени или элемента (строка %1)").arg(xml.lineNumber()));
        return false;
    }
    // binding returns the first match, so a second field of the same name could never be reached.
    if (config.binding(f.name)) {
        *error = fault(path, QStringLiteral("поле «%1» указано дважды").arg(f.name));
        return false;
    }
    config.fields.append(f);
    return true;
}

} // namespace

std::optional<DesignerConfig> read(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Не удалось прочитать файл %1").arg(path);
        return std::nullopt;
    }
    QXmlStreamReader xml(&file);
    DesignerConfig config;
    if (!xml.readNextStartElement() || xml.name() != u"designer") {
        *error = fault(path, QStringLiteral("нет элемента designer"));
        return std::nullopt;
    }
    const QFileInfo info(path);
    const QString layout = xml.attributes().value(QLatin1String("layout")).toString();
    // A relative layout is taken from the settings file's own folder, an absolute one as it
    // stands. Without one, the file name up to its first point is used: order.main.xml gives
    // order.lyd.
    config.layoutPath = info.absoluteDir().filePath(layout.isEmpty() ? info.fileName().section(u'.', 0, 0) + QStringLiteral(".lyd") : layout);
    config.root = xml.attributes().value(QLatin1String("root")).toString();
    while (xml.readNextStartElement()) {
        if (xml.name() == u"field" && !readField(xml, config, path, error))
            return std::nullopt;
        // Needed for fields and unknown elements alike: without it the next read would go inside
        // the element and end the loop at its closing tag.
        xml.skipCurrentElement();
    }
    // The loop ends the same way at the closing tag and at a syntax error, so only this check
    // tells them apart.
    if (xml.hasError()) {
        *error = fault(path, QStringLiteral("%1 (строка %2)").arg(xml.errorString()).arg(xml.lineNumber()));
        return std::nullopt;
    }
    return config;
}

} // namespace DesignerConfigs

bool LydDocument::load(const QString &xml, const DesignerConfig &config, QString *error)
{
    QDomDocument doc;
    QString message;
    int line = 0;
    if (!doc.setContent(xml, &message, &line)) {
        *error = QStringLiteral("Данные документа не являются XML: %1 (строка %2)").arg(message).arg(line);
        return false;
    }
    if (!config.root.isEmpty() && doc.documentElement().tagName() != config.root) {
        *error = QStringLiteral("Данные документа не подходят к форме: ожидался элемент %1, получен %2")
                     .arg(config.root, doc.documentElement().tagName());
        return false;
    }
    // Stored only after both checks, so a failed load keeps the earlier document and
    // configuration.
    m_doc = doc;
    m_config = config;
    return true;
}

QString LydDocument::toXml(bool indented) const { return m_doc.toString(indented ? 2 : -1); }

// Follows a path of names separated by slashes, starting below the document element. A step may
// carry a number counted from one among siblings of the same name; without it the first is meant.
// A malformed step gives a null element.
QDomElement LydDocument::find(const QString &path, bool make)
{
    static const QRegularExpression step(QStringLiteral("^([^\\[\\]]+)(?:\\[(\\d+)\\])?$"));
    QDomElement at = m_doc.documentElement();
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = step.match(part);
        if (!m.hasMatch() || at.isNull())
            return {};
        const QString name = m.captured(1);
        const int wanted = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
        int seen = 0;
        QDomElement next = at.firstChildElement(name);
        while (!next.isNull() && ++seen < wanted)
            next = next.nextSiblingElement(name);
        // Adds as many siblings as are missing: for item[3] with one item present, seen stops at
        // 1, two elements are appended and the second of them is the third item.
        if (next.isNull() && make) {
            for (int i = seen; i < wanted; ++i)
                next = at.appendChild(m_doc.createElement(name)).toElement();
        }
        if (next.isNull())
            return {};
        at = next;
    }
    return at;
}

QString LydDocument::value(const QString &field) const
{
    const FieldBinding *b = m_config.binding(field);
    if (!b)
        return {};
    // The cast is sound because find changes the tree only when make is true. A missing element
    // reads as empty text, the same as an unknown field.
    return const_cast<LydDocument *>(this)->find(b->element, false).text();
}

bool LydDocument::setValue(const QString &field, const QString &text)
{
    const FieldBinding *b = m_config.binding(field);
    if (!b)
        return false;
    // Missing elements along the path are created, so a field can be set in a document that does
    // not have it yet.
    QDomElement e = find(b->element, true);
    if (e.isNull())
        return false;
    // Removes all children, nested elements included, so the new text is the whole content;
    // attributes stay.
    while (!e.firstChild().isNull())
        e.removeChild(e.firstChild());
    e.appendChild(m_doc.createTextNode(text));
    return true;
}
