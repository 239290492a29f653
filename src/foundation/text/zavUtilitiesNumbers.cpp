/*
 * Filters numeric keys and turns typed text into a normalised number text. NormaliseNumericText
 * gathers text, value and flags in one result, leaving the parsing to mdlDecimalInString;
 * NormaliseNumericControl applies that result to a line edit or label and returns false only on
 * overflow.
 */
#include "foundation/text/zavUtilitiesNumbers.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/text/BoxText.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace zavUtilities {

namespace {

const QString NumericKeys = QStringLiteral("1234567890.,-");

void showTooBig(const QString &text)
{
    MsgBox(QStringLiteral("Слишком большое число введено! (") + text + QLatin1Char(')'),
           MessageSeam::Exclamation);
}

} // namespace

QString CommaToDot(const QString &text)
{
    return QString(text).replace(u',', u'.');
}

bool IsNumericKey(int keyCode)
{
    // Control codes such as Backspace (8) and Enter (13) pass, so editing keys keep working.
    if (keyCode >= 0 && keyCode <= 31)
        return true;
    // A QChar holds 16 bits, so larger codes are refused before the conversion.
    return keyCode > 31 && keyCode <= 0xFFFF && NumericKeys.contains(QChar(keyCode));
}

bool HoldsNoNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    return !trimmed.isEmpty() && std::none_of(trimmed.cbegin(), trimmed.cend(), isDigit);
}

NumericTextResult NormaliseNumericText(const QString &text, bool zeroIfEmpty)
{
    NumericTextResult result;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        result.text = zeroIfEmpty ? QStringLiteral("0") : QString();
        return result;
    }
    result.noNumber = HoldsNoNumber(trimmed);
    result.text = mdlDecimalInString::NormaliseDecimal(trimmed);
    switch (mdlDecimalInString::ReadNumericText(result.text, &result.number)) {
    case mdlDecimalInString::NumericText::Number:
        break;
    case mdlDecimalInString::NumericText::Overflow:
        result.overflow = true;
        break;
    case mdlDecimalInString::NumericText::None:
        result.text = mdlDecimalInString::NumberToLocaleText(mdlDecimalInString::ToDouble(result.text));
        // The value is read back from the rewritten text, so that text and number agree.
        result.number = mdlDecimalInString::ToDouble(result.text);
        result.changed = true;
        break;
    }
    return result;
}

bool NormaliseNumericControl(QWidget *ctrl, bool zeroIfEmpty, bool &changed)
{
    changed = false;
    auto *box = qobject_cast<QLineEdit *>(ctrl);
    auto *label = qobject_cast<QLabel *>(ctrl);
    if (!box && !label)
        return true;
    const QString shown = (box ? box->text() : label->text()).trimmed();
    const NumericTextResult result = NormaliseNumericText(shown, zeroIfEmpty);
    // Text without a digit, such as "-", stays as typed and counts as success.
    if (result.noNumber)
        return true;
    if (result.overflow)
        showTooBig(shown);
    // On overflow the message quotes what was typed, and the control then gets "0".
    const QString text = result.overflow ? QStringLiteral("0") : result.text;
    // Compared with the untrimmed text, so surrounding blanks alone also cause a rewrite.
    if ((box ? box->text() : label->text()) != text)
        BoxText::setText(ctrl, text); // keeps the user's change a change, still to be saved
    changed = result.changed;
    return !result.overflow;
}

} // namespace zavUtilities
