/*
 * Turns form XML into FormFile structures and back. Reading goes from read to parse to a Reader
 * that walks the stream once, page by page and item by item, filling each page before it joins the
 * form. The helpers share the stream position and the error target, and the first failure ends the
 * whole read with no form returned. Writing goes from write to toXml and down through one helper
 * per element. Both sides spell out the same element and attribute names, so a change to one has
 * to be made in the other.
 */
#include "platform/printprocessor/FormFile.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

// Names must match exactly, case included, unlike page names. The pointer goes into the fields
// vector, so it holds only until that vector changes.
const FormField *FormPage::field(const QString &n) const
{
    for (const FormField &f : fields)
        if (f.name == n)
            return &f;
    return nullptr;
}

// std::as_const picks the const overload; without it this method would call itself without end.
FormField *FormPage::field(const QString &n) { return const_cast<FormField *>(std::as_const(*this).field(n)); }

// Case is ignored. The Reader does not reject repeated page names, and for those the first page is
// the one found.
const FormPage *FormFile::page(const QString &n) const
{
    for (const FormPage &p : pages)
        if (p.name.compare(n, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

FormPage *FormFile::page(const QString &n) { return const_cast<FormPage *>(std::as_const(*this).page(n)); }

namespace FormFiles {
namespace {

// Good for one run, since the stream is consumed. The bool helpers share a rule: false means that
// fail has already recorded the error, so callers just return.
class Reader
{
public:
    Reader(const QByteArray &bytes, const QString &path, PrintFileError *error)
        : m_xml(bytes), m_path(path), m_error(error)
    {
    }

    std::optional<FormFile> run()
    {
        FormFile form;
        form.path = m_path;
        // Empty input, or XML broken before its first element, ends here as well and is reported
        // as a missing root.
        if (!m_xml.readNextStartElement())
            return fail(QStringLiteral("нет корневого элемента form"));
        if (m_xml.name() != QLatin1String("form"))
            return fail(QStringLiteral("корневой элемент должен называться form"));
        // readNextStartElement gives false both at the closing tag of form and on broken XML, so
        // hasError has to be asked after the loop to tell them apart.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("page"))
                return fail(QStringLiteral("неизвестный элемент '%1'").arg(m_xml.name()));
            FormPage page;
            if (!readPage(page))
                return std::nullopt;
            // Added only once fully read, so a page that fails halfway never reaches the form.
            form.pages.append(page);
        }
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        if (form.pages.isEmpty())
            return fail(QStringLiteral("в форме нет страниц"));
        return form;
    }

private:
    // Returns nullopt so that run can return the call directly; the bool methods write "fail(...),
    // false" instead. The line is where the reader stands now, and at least 1.
    std::nullopt_t fail(const QString &text)
    {
        if (m_failed)
            return std::nullopt;
        m_failed = true;
        *m_error = {m_path, int(qMax<qint64>(1, m_xml.lineNumber())), text};
        return std::nullopt;
    }

    // When an optional attribute is missing or empty, *out stays as it was, so the value the
    // caller put there is the default. A pen width that is not given keeps the 0.2 of BlankItem.
    // Accepted values run from low to 10000, both included.
    bool number(const char *name, double *out, bool required = true, double low = -10000)
    {
        const QStringView raw = m_xml.attributes().value(QLatin1String(name));
        if (raw.isEmpty()) {
            if (required)
                fail(QStringLiteral("у элемента %1 нет атрибута %2").arg(m_xml.name(), QLatin1String(name)));
            return !required;
        }
        bool ok = false;
        const double v = raw.toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < low || v > 10000) {
            fail(QStringLiteral("неверное значение %1=\"%2\"").arg(QLatin1String(name), raw));
            return false;
        }
        *out = v;
        return true;
    }

    // All four attributes are required. The position may be negative, the width and height may
    // not, and *r is set only when all four are good.
    bool rect(QRectF *r)
    {
        double x = 0, y = 0, w = 0, h = 0;
        if (!number("x", &x) || !number("y", &y) || !number("w", &w, true, 0) || !number("h", &h, true, 0))
            return false;
        *r = QRectF(x, y, w, h);
        return true;
    }

    // Font, size and alignment keep what s already holds when their attributes are missing.
    bool style(FormText *s)
    {
        const QXmlStreamAttributes a = m_xml.attributes();
        if (a.hasAttribute(QLatin1String("font")))
            s->font = a.value(QLatin1String("font")).toString();
        if (!number("size", &s->size, false, 1))
            return false;
        // Unlike the others this is overwritten even when the attribute is missing, and only "1"
        // counts as bold; "true" reads as not bold.
        s->bold = a.value(QLatin1String("bold")) == QLatin1String("1");
        if (a.hasAttribute(QLatin1String("align"))) {
            s->align = a.value(QLatin1String("align")).toString();
            if (s->align != QLatin1String("left") && s->align != QLatin1String("center")
                && s->align != QLatin1String("right")) {
                fail(QStringLiteral("неверное выравнивание '%1'").arg(s->align));
                return false;
            }
        }
        return true;
    }

    bool readPage(FormPage &page)
    {
        page.name = m_xml.attributes().value(QLatin1String("name")).toString();
        if (page.name.isEmpty())
            return fail(QStringLiteral("у страницы нет имени")), false;
        // Starting from the page's preset size makes that the default for each side on its own:
        // width="148" with no height gives 148 by 297.
        double w = page.size.width(), h = page.size.height(), dx = 0, dy = 0;
        if (!number("width", &w, false, 1) || !number("height", &h, false, 1) || !number("dx", &dx, false)
            || !number("dy", &dy, false))
            return false;
        page.size = QSizeF(w, h);
        page.offset = QPointF(dx, dy);
        while (m_xml.readNextStartElement()) {
            if (!readItem(page))
                return false;
        }
        // The loop also ends on broken XML, so a page cut off in the middle is told from a
        // complete one here.
        return !m_xml.hasError() || (fail(m_xml.errorString()), false);
    }

    // On success the reader is left at the item's closing tag, through skipCurrentElement or
    // readElementText. Otherwise readPage would take that tag for the end of the page and drop the
    // items after it.
    bool readItem(FormPage &page)
    {
        const QStringView n = m_xml.name();
        if (n == QLatin1String("line")) {
            // The kind is not set because a BlankItem starts out as Line.
            BlankItem item;
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            if (!number("x1", &x1) || !number("y1", &y1) || !number("x2", &x2) || !number("y2", &y2)
                || !number("width", &item.width, false, 0))
                return false;
            item.line = QLineF(x1, y1, x2, y2);
            page.blank.append(item);
            m_xml.skipCurrentElement();
        } else if (n == QLatin1String("rect")) {
            BlankItem item;
            item.kind = BlankItem::Rect;
            if (!rect(&item.rect) || !number("width", &item.width, false, 0))
                return false;
            page.blank.append(item);
            m_xml.skipCurrentElement();
        } else if (n == QLatin1String("caption")) {
            BlankItem item;
            item.kind = BlankItem::Caption;
            // The attributes have to be read before readElementText, which moves the reader on to
            // the closing tag.
            if (!rect(&item.rect) || !style(&item.style))
                return false;
            item.text = m_xml.readElementText();
            page.blank.append(item);
        } else if (n == QLatin1String("field")) {
            FormField f;
            f.name = m_xml.attributes().value(QLatin1String("name")).toString();
            if (f.name.isEmpty())
                return fail(QStringLiteral("у поля нет имени")), false;
            // Names are unique within a page, because field() finds only the first match and a
            // second one could not be reached.
            if (page.field(f.name))
                return fail(QStringLiteral("поле '%1' указано дважды").arg(f.name)), false;
            // Read as a double so that number can check it like the rest, then tested for being
            // whole: "3" passes, "2.5" and "1001" are refused.
            double lines = 1;
            if (!rect(&f.rect) || !style(&f.style) || !number("lines", &lines, false, 1) || !number("step", &f.step, false, 0))
                return false;
            if (lines != std::floor(lines) || lines > 1000)
                return fail(QStringLiteral("неверное число строк поля '%1'").arg(f.name)), false;
            f.lines = int(lines);
            page.fields.append(f);
            m_xml.skipCurrentElement();
        } else if (n == QLatin1String("value")) {
            const QString name = m_xml.attributes().value(QLatin1String("field")).toString();
            if (name.isEmpty())
                return fail(QStringLiteral("у значения нет имени поля")), false;
            // The name is not compared with the page's fields, so a value may stand before its
            // field. If a name comes twice, the later value replaces the earlier one.
            page.values.insert(name, m_xml.readElementText());
        } else {
            return fail(QStringLiteral("неизвестный элемент '%1'").arg(n)), false;
        }
        // Catches errors raised while passing over the content, such as an element nested in a
        // caption's or value's text.
        return !m_xml.hasError() || (fail(m_xml.errorString()), false);
    }

    QXmlStreamReader m_xml;
    QString m_path;
    PrintFileError *m_error;
    bool m_failed = false;
};

QString mm(double v) { return QString::number(v, 'g', 10); }

void writeStyle(QXmlStreamWriter &w, const FormText &s)
{
    w.writeAttribute(QStringLiteral("font"), s.font);
    w.writeAttribute(QStringLiteral("size"), mm(s.size));
    // Left out when not set, which the Reader takes as not bold.
    if (s.bold)
        w.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("align"), s.align);
}

void writeRect(QXmlStreamWriter &w, const QRectF &r)
{
    w.writeAttribute(QStringLiteral("x"), mm(r.x()));
    w.writeAttribute(QStringLiteral("y"), mm(r.y()));
    w.writeAttribute(QStringLiteral("w"), mm(r.width()));
    w.writeAttribute(QStringLiteral("h"), mm(r.height()));
}

// Attributes may follow writeEmptyElement until the next element is started. A caption needs a
// start and an end tag because its text is the element's content.
void writeBlank(QXmlStreamWriter &w, const BlankItem &b)
{
    switch (b.kind) {
    case BlankItem::Line:
        w.writeEmptyElement(QStringLiteral("line"));
        w.writeAttribute(QStringLiteral("x1"), mm(b.line.x1()));
        w.writeAttribute(QStringLiteral("y1"), mm(b.line.y1()));
        w.writeAttribute(QStringLiteral("x2"), mm(b.line.x2()));
        w.writeAttribute(QStringLiteral("y2"), mm(b.line.y2()));
        w.writeAttribute(QStringLiteral("width"), mm(b.width));
        break;
    case BlankItem::Rect:
        w.writeEmptyElement(QStringLiteral("rect"));
        writeRect(w, b.rect);
        w.writeAttribute(QStringLiteral("width"), mm(b.width));
        break;
    case BlankItem::Caption:
        w.writeStartElement(QStringLiteral("caption"));
        writeRect(w, b.rect);
        writeStyle(w, b.style);
        w.writeCharacters(b.text);
        w.writeEndElement();
        break;
    }
}

// Items are grouped by sort: blank, fields, values. Blank items and fields keep their order within
// the group, while values come out sorted by field name, the order of the map.
void writePage(QXmlStreamWriter &w, const FormPage &p)
{
    w.writeStartElement(QStringLiteral("page"));
    w.writeAttribute(QStringLiteral("name"), p.name);
    w.writeAttribute(QStringLiteral("width"), mm(p.size.width()));
    w.writeAttribute(QStringLiteral("height"), mm(p.size.height()));
    w.writeAttribute(QStringLiteral("dx"), mm(p.offset.x()));
    w.writeAttribute(QStringLiteral("dy"), mm(p.offset.y()));
    for (const BlankItem &b : p.blank)
        writeBlank(w, b);
    for (const FormField &f : p.fields) {
        w.writeEmptyElement(QStringLiteral("field"));
        w.writeAttribute(QStringLiteral("name"), f.name);
        writeRect(w, f.rect);
        writeStyle(w, f.style);
        w.writeAttribute(QStringLiteral("lines"), QString::number(f.lines));
        w.writeAttribute(QStringLiteral("step"), mm(f.step));
    }
    for (auto it = p.values.cbegin(); it != p.values.cend(); ++it) {
        w.writeStartElement(QStringLiteral("value"));
        w.writeAttribute(QStringLiteral("field"), it.key());
        w.writeCharacters(it.value());
        w.writeEndElement();
    }
    w.writeEndElement();
}

} // namespace

// *error is written only on failure, and the pointer must not be null.
std::optional<FormFile> parse(const QByteArray &bytes, const QString &path, PrintFileError *error)
{
    return Reader(bytes, path, error).run();
}

std::optional<FormFile> read(const QString &path, PrintFileError *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = {path, 0, QStringLiteral("файл не открывается")};
        return std::nullopt;
    }
    return parse(f.readAll(), path, error);
}

QByteArray toXml(const FormFile &form)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("form"));
    for (const FormPage &p : form.pages)
        writePage(w, p);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool write(const FormFile &form, const QString &path)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The result is not tested here because QSaveFile remembers a failed write and commit then
    // returns false. The old file stays in place until commit succeeds.
    f.write(toXml(form));
    return f.commit();
}

} // namespace FormFiles
