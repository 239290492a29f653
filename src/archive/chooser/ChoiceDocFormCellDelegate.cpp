/*
 * Turns a column's stored code into its text for display: displayText lets the base delegate
 * format the value, then translate looks it up; translate is static, so it also works without a
 * delegate.
 */
#include "archive/chooser/ChoiceDocFormCellDelegate.h"

#include <QLocale>

ChoiceDocFormCellDelegate::ChoiceDocFormCellDelegate(TDBGrid *grid, ValueItems items)
    : GridItemDelegate(grid), m_items(std::move(items))
{
}

QString ChoiceDocFormCellDelegate::translate(const ValueItems &items, const QString &stored)
{
    bool number = false;
    const int code = stored.trimmed().toInt(&number);
    if (!number)
        return stored;
    for (const auto &item : items)
        if (item.first == code)
            return item.second;
    return stored;
}

QString ChoiceDocFormCellDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    return translate(m_items, GridItemDelegate::displayText(value, locale));
}
