#pragma once

#include "platform/printprocessor/PrintFileError.h"

#include <QByteArray>
#include <QLineF>
#include <QMap>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <optional>

// A form file (*.LYD, XML): its pages, each with its size, the drawing of the
// blank and the fields as rectangles; all measures in millimetres. A view is
// the same file holding one page with the filled values.
struct FormText
{
    QString font = QStringLiteral("DejaVu Sans");
    double size = 8;     // points
    bool bold = false;
    QString align = QStringLiteral("left"); // left, center, right
};

struct BlankItem
{
    enum Kind { Line, Rect, Caption };
    Kind kind = Line;
    QLineF line;         // Line
    QRectF rect;         // Rect, Caption
    double width = 0.2;  // pen width of lines and frames
    FormText style;      // Caption
    QString text;        // Caption
};

struct FormField
{
    QString name;
    QRectF rect;
    FormText style;
    int lines = 1;       // the line grid: this many lines ...
    double step = 0;     // ... this far apart (0: the rectangle's height split evenly)
};

struct FormPage
{
    QString name;
    QSizeF size {210, 297};
    QPointF offset;      // the whole page moved by the adjustment
    QVector<BlankItem> blank;
    QVector<FormField> fields;
    QMap<QString, QString> values; // a view's filled values

    const FormField *field(const QString &name) const;
    FormField *field(const QString &name);
};

struct FormFile
{
    QString path;
    QVector<FormPage> pages;

    const FormPage *page(const QString &name) const;
    FormPage *page(const QString &name);
};

namespace FormFiles {

std::optional<FormFile> read(const QString &path, PrintFileError *error);
std::optional<FormFile> parse(const QByteArray &bytes, const QString &path, PrintFileError *error);
QByteArray toXml(const FormFile &form);
// Writes atomically; false when the file cannot be written.
bool write(const FormFile &form, const QString &path);

} // namespace FormFiles
