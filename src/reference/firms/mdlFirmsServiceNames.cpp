/*
 * Takes a full name apart into surname, first name and patronymic, and gathers a party's codes,
 * name and address from the header of the current document. The split works on text alone, while
 * the sheet reader depends on a loaded DocumentSession and gets empty header texts without one.
 */
#include "reference/firms/mdlFirmsService.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentSession.h"

#include "foundation/db/Recordset.h"
#include "foundation/text/StringUtilities.h"

#include <QRegularExpression>

namespace mdlFirmsService {

namespace {

// The words of a business form before or after a person's name; only whole
// words go, so "Филиппов" keeps its "ИП".
const QRegularExpression &businessWords()
{
    // The Unicode option makes Cyrillic letters count as word characters; without it the
    // lookarounds would not notice a letter next to a match.
    static const QRegularExpression words(QStringLiteral("(?<![\\w])(ИП|ЧП|ПРЕДПРИНИМАТЕЛЬ|ИНДИВИДУАЛЬНЫЙ|ЧАСТНЫЙ)(?![\\w])"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::UseUnicodePropertiesOption);
    return words;
}

QString headerText(const QString &column)
{
    DocumentSession *session = CurrentDocument::Session();
    Recordset *header = session && session->isLoaded() ? session->header() : nullptr;
    if (!header || !header->hasCurrent() || !header->hasField(column))
        return QString();
    const QVariant value = header->value(column);
    return value.isNull() ? QString() : value.toString();
}

} // namespace

bool SplitPersonName(const QString &fullName, QString &surname, QString &firstName, QString &patronymic)
{
    // The whole text is the fallback surname, kept when only business words were given. The result
    // is false only for an empty fullName.
    surname = fullName;
    firstName.clear();
    patronymic.clear();
    QString copy = fullName;
    copy.replace(businessWords(), QString());
    // Closes the gaps the removed words left, so that the first blank is the one after the
    // surname.
    copy = copy.simplified();
    const qsizetype blank = copy.indexOf(QLatin1Char(' '));
    if (blank >= 0) {
        surname = copy.left(blank);
        QString rest = copy.mid(blank + 1).trimmed();
        // Initials: ИП Филиппов И.П. becomes Филиппов, И and П, with the dots dropped.
        if (rest.size() >= 2 && rest.at(1) == QLatin1Char('.')) {
            firstName = rest.left(1);
            rest = rest.mid(2).trimmed();
            const qsizetype dot = rest.indexOf(QLatin1Char('.'));
            patronymic = dot >= 0 ? rest.left(dot) : rest;
        } else if (const qsizetype next = rest.indexOf(QLatin1Char(' ')); next >= 0) {
            firstName = rest.left(next).trimmed();
            // Further words, if there are more than three, stay in the patronymic.
            patronymic = rest.mid(next + 1).trimmed();
        } else {
            firstName = rest;
        }
    } else if (!copy.isEmpty()) {
        surname = copy;
    }
    return !surname.isEmpty();
}

PartyCodes ReadPartyCodesFromSheet(int box, bool oneLine)
{
    // Two digits with a leading zero, so box 8 reads columns such as G081 and M081.
    const QString nn = QStringLiteral("%1").arg(box, 2, 10, QLatin1Char('0'));
    PartyCodes codes;
    codes.INN = headerText(QStringLiteral("M") + nn + QLatin1Char('1'));
    codes.OKPO = headerText(QStringLiteral("G") + nn + QLatin1Char('1'));
    codes.Code7 = headerText(QStringLiteral("G") + nn + QLatin1Char('7'));
    codes.Code0 = headerText(QStringLiteral("G") + nn + QLatin1Char('0'));
    codes.Name = headerText(QStringLiteral("G") + nn + QLatin1Char('2'));
    codes.Address = headerText(QStringLiteral("G") + nn + QLatin1Char('3'));
    if (codes.OKPO.isEmpty() && !codes.INN.isEmpty())
        codes.OKPO = GetOkpoByInn(codes.INN);
    if (oneLine) {
        codes.Name = StringUtilities::LineBreaksToBlanks(codes.Name, false);
        codes.Address = StringUtilities::LineBreaksToBlanks(codes.Address, false);
    }
    return codes;
}

} // namespace mdlFirmsService
