#pragma once

#include <QList>
#include <QMap>
#include <QString>

struct FormField;

// How much of each goods item's description (box 31, QENDOP.G312) the sheets of
// a printed form hold: the form's report says on which sheet and in which place
// an item stands, its form file how many lines of what width that place has, and
// the print engine's own line breaking fills them.
namespace DescriptionFit {

// The part of text that the lines of field cannot hold, as the engine breaks it
// into the field's lines on every printer it prints on; empty when all of it fits.
QString RestOfField(const FormField &field, const QString &text);

struct Item
{
    int g32 = 0;
    QString text; // as the sheets print it, lines separated by LF
};

// The goods of declaration nd in box order, their descriptions as printed.
QList<Item> DescriptionsOf(const QString &nd);

// The items whose description the form of catalogue entry index cannot hold,
// each with the text left over. Nothing when the entry's files cannot be read.
QMap<int, QString> CutDescriptions(int index, const QList<Item> &items);

} // namespace DescriptionFit
