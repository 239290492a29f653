#pragma once

#include <QString>

#include <vector>

// The header boxes of the IE015 declaration form, frame by frame: the column
// each box is bound to, the caption beside it and its width in characters.
namespace IE15FormLayout {

enum class BoxKind { Text, Date, Check };

struct Box
{
    QString field;
    QString caption;
    int chars; // 0: as wide as the frame
    BoxKind kind = BoxKind::Text;
};

struct Frame
{
    QString caption;
    std::vector<Box> boxes;
};

const std::vector<Frame> &Frames();

// The boxes of a party ("CNOR", "CNEE", "PRCP"): name, city, postcode, street, country, INN, KPP.
std::vector<Box> PartyBoxes(const QString &prefix);

// The boxes hidden while the option "Скрыть поля, не обязательные для заполнения" is on.
const std::vector<const char *> &OptionalBoxes();

} // namespace IE15FormLayout
