/*
 * Settles which customs office goes into box 53 and warns when the offices and the station
 * disagree. FindDestinationCustoms and ApplyDestinationOfficeChoice work out the customs house of
 * an office and leave the choice between post and house to AskIfHeadCustoms, which stores the
 * answer in the program's configuration. CheckDestinationCustoms reads that same setting to judge
 * the office of destination. The flag that silences the question is shared by all calls until
 * ForgetHeadCustomsAnswer clears it.
 */
#include "rules/offices/DestinationCustoms.h"

#include "reference/info/CustomsCodeMasks.h"
#include "reference/info/mdlInfo.h"
#include "reference/stations/mdlStalmap.h"

#include "shell/settings/ConfigClass.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/ui/OptionsDialog.h"

namespace mdlEditAuto {

namespace {

// "Не предлагать выбор в дальнейшем", kept while the program runs.
bool gNoHeadCustomsQuestion = false;

// "таможню - 10612000 - Читинская таможня": each part only when it is not empty.
QString officeOption(const QString &label, const QString &code, const QString &name)
{
    QString option = label;
    for (const QString &part : {code, name})
        if (!part.isEmpty())
            option += QStringLiteral(" - ") + part;
    return option;
}

QString countryName(const QString &letters)
{
    QString numeric;
    return mdlInfo::GetCountryName(letters, true, numeric);
}

// " (Россия)" and, when the code is of another country than the destination, the hint on that country.
QString officeCountryText(const QString &code, const QString &destinationCountry)
{
    const QString country = mdlInfo::GetCustomsCountry(code);
    QString text = QStringLiteral(" (") + countryName(country) + QLatin1Char(')');
    // The hint is left out when the destination country is unknown or, letter case aside, the same
    // as the office's.
    if (!destinationCountry.isEmpty() && country.compare(destinationCountry, Qt::CaseInsensitive) != 0)
        text += QStringLiteral(",\nесли страной назначения является ") + countryName(destinationCountry);
    return text;
}

QString countryOrOfCode(const QString &country, const QString &code)
{
    // The station look-up needs a country, so an empty country box falls back on the one the
    // office code belongs to.
    return country.isEmpty() ? mdlInfo::GetCustomsCountry(code) : country;
}

} // namespace

bool AskIfHeadCustoms(const QString &country, const QString &code, const QString &name, const QString &headCode,
                      const QString &headName, bool *cancel)
{
    Q_UNUSED(country);
    const bool setting = ConfigClass::DestinationIsCustomsHouse();
    // This must be read before the reset below, because the same variable brings in the offer and
    // carries out the answer.
    const bool offerCancel = cancel && *cancel;
    if (cancel)
        *cancel = false;
    // With equal codes both answers lead to the same office, so there is nothing to ask and the
    // setting is returned unchanged.
    if (gNoHeadCustomsQuestion || code == headCode)
        return setting;
    // The order matters: the post is option 0 and the house option 1, which is how the setting is
    // passed in and the answer read back.
    const QString options = officeOption(QStringLiteral("таможенный пост"), code, name) + QLatin1Char('\t')
        + officeOption(QStringLiteral("таможню"), headCode, headName);
    bool noQuestion = gNoHeadCustomsQuestion;
    const int cancelled = -1;
    // -1 is neither option, so it can stand for Cancel; when Cancel is not offered, 0 is passed
    // instead, the number of the post.
    const int chosen = GetOptionFromOptionsDialog(false, 2, options, QStringLiteral("Выбор"), QString(),
                                                  offerCancel ? cancelled : 0, QString(), false, setting ? 1 : 0,
                                                  QStringLiteral("Что требуется указать в графе 53 (орган назначения):"),
                                                  &noQuestion)
                           .toInt();
    // The flag is stored before the test for Cancel, so what the dialog left in it counts even
    // when the choice itself is dropped.
    gNoHeadCustomsQuestion = noQuestion;
    if (offerCancel && chosen == cancelled) {
        *cancel = true;
        return setting;
    }
    const bool house = chosen == 1;
    ConfigClass::DestinationIsCustomsHouse(house);
    return house;
}

void ForgetHeadCustomsAnswer()
{
    gNoHeadCustomsQuestion = false;
}

bool HeadCustomsAnswerKept()
{
    return gNoHeadCustomsQuestion;
}

void ApplyDestinationOfficeChoice(QString &country, QString &code, QString &name, bool &cancelled)
{
    // The country is filled in before the question, so the caller keeps it even if the user then
    // cancels.
    if (country.isEmpty())
        country = mdlInfo::GetCustomsCountry(code);
    const QString head = HeadCustomsCode(country, code);
    const QString headName = mdlInfo::GetCustomsName(head);
    // After Cancel the function still returns the old setting, which may say "house", so cancelled
    // has to be tested as well. It is written by the call, hence the order of the two conditions.
    if (AskIfHeadCustoms(country, code, name, head, headName, &cancelled) && !cancelled) {
        code = head;
        name = headName;
    }
}

bool ReportStationCustomsNotFound(const QString &stationCode, const QString &countryAbc2, int count)
{
    const QString stationName = mdlInfo::GetStationName(stationCode);
    const QString station = stationName.isEmpty() ? QString() : QStringLiteral(" \"") + stationName + QLatin1Char('"');
    const QString name = countryAbc2.isEmpty() ? QString() : countryName(countryAbc2);
    // The phrase needs a country name, so a code that yields no name is left out of the message
    // altogether.
    const QString country = name.isEmpty() || countryAbc2.isEmpty()
        ? QString()
        : QStringLiteral(" в стране назначения ") + name + QStringLiteral(" (") + countryAbc2 + QLatin1Char(')');
    const QString place = stationCode + station + country + QStringLiteral(".\n\n");
    // With several offices the user can pick one from the classifier, so the map is not offered;
    // counts of 0 and 1 go on to the question below.
    if (count >= 2) {
        MsgBox(QStringLiteral("Несколько таможенных органов (") + QString::number(count)
                   + QStringLiteral(") связаны с этой станцией назначения ") + place
                   + QStringLiteral("Выберите один из них из классификатора станций и таможенных органов."),
               MessageSeam::Information);
        return false;
    }
    const int answer = MsgBox(
        QStringLiteral("Не удаётся автоматически определить место доставки (таможенный орган) для станции назначения ")
            + place + QStringLiteral("Возможно, страна или станция указаны неверно.\n\n")
            + QStringLiteral("Предлагаем найти на карте Стальмап таможенный орган этой страны, который обслуживает "
                             "одну из ближайших станций. Его можно добавить к этой станции в классификатор станций и "
                             "таможенных органов, чтобы не получать это сообщение в дальнейшем."),
        MessageSeam::OkCancel | MessageSeam::Information);
    if (answer != MessageSeam::OK)
        return false;
    mdlStalmap::ShowStationOnMap(stationCode);
    return true;
}

void FindDestinationCustoms(const QString &country, const QString &station, QString &code, QString &name,
                            QString &outCode, QString &outName, bool &cancel, int &count)
{
    // A code that differs from its own customs house is a post, and it outranks the station. The
    // look-up is then skipped and count keeps the value the caller gave it.
    const bool postOfKnownHouse = !code.isEmpty() && HeadCustomsCode(country, code) != code;
    if (!postOfKnownHouse && !station.trimmed().isEmpty())
        code = mdlInfo::GetStationCustoms(country, station.trimmed(), false, QString(), QString(), count);
    // Without an office no question is asked, and name, outCode, outName and cancel stay as the
    // caller passed them.
    if (code.isEmpty())
        return;
    name = mdlInfo::GetCustomsName(code);
    outCode = code;
    outName = name;
    const QString head = HeadCustomsCode(country, code);
    const QString headName = mdlInfo::GetCustomsName(head);
    // After Cancel the result is the standing setting, so the customs house may still land in
    // outCode; the caller has to look at cancel before using it.
    if (AskIfHeadCustoms(country, code, name, head, headName, &cancel)) {
        outCode = head;
        outName = headName;
    }
}

void CheckDestinationCustoms(const QString &destinationCountry, const QString &station, const QString &deliveryCode,
                             const QString &destinationCode)
{
    // The classifier is asked with the first five characters, so "123456" is looked up and
    // reported as "12345".
    const QString stationCode = station.trimmed().left(5);
    if (stationCode.isEmpty())
        return;
    const QString destinationCountryCode = destinationCountry.trimmed();
    const QString delivery = deliveryCode.trimmed();
    const QString destination = destinationCode.trimmed();
    QString items;
    QString note;
    int count = 0;
    if (!delivery.isEmpty()) {
        const QString country = countryOrOfCode(destinationCountryCode, delivery);
        // The call is made for count alone: 0 means that the classifier does not link this office
        // with the station. The office found is not used.
        mdlInfo::GetStationCustoms(country, stationCode, false, delivery, QString(), count);
        if (count == 0)
            items = QStringLiteral("код таможенного органа места доставки ") + delivery
                + officeCountryText(delivery, destinationCountryCode);
    }
    // The office of destination is held against the station when no place of delivery is given.
    // With both given, it is compared with the place of delivery below, so at most one look-up
    // fills count.
    if (!destination.isEmpty() && delivery.isEmpty()) {
        const QString country = countryOrOfCode(destinationCountryCode, destination);
        mdlInfo::GetStationCustoms(country, stationCode, false, QString(), destination, count);
        if (count == 0)
            items = QStringLiteral("код таможенного органа назначения ") + destination
                + officeCountryText(destination, destinationCountryCode);
    } else if (!destination.isEmpty()) {
        // With the setting on "house", the customs house of the place of delivery is expected;
        // otherwise the place of delivery itself must stand in box 53.
        const QString expected = ConfigClass::DestinationIsCustomsHouse()
            ? HeadCustomsCode(mdlInfo::GetCustomsCountry(delivery), delivery)
            : delivery;
        if (expected != destination)
            note = QStringLiteral("Возможно, требуется таможенный орган назначения ") + expected
                + QStringLiteral(" для указанного места доставки ") + delivery;
    }
    QString stationText;
    if (!items.isEmpty()) {
        stationText = QStringLiteral("Cтанции назначения ") + stationCode + QStringLiteral(" \"")
            + mdlInfo::GetStationName(stationCode) + QStringLiteral("\",\nвозможно, не соответствует ") + items
            + QStringLiteral(".\n\nТакое соответствие не обнаружено в классификаторе станций и таможенных органов. "
                             "Добавьте в классификатор к этой станции этот код таможенного органа, чтобы не "
                             "получать предупреждение в дальнейшем.");
        if (!note.isEmpty())
            stationText += QStringLiteral("\n\n");
    }
    // Both findings share one box: the note can appear alone, or after the station text with a
    // blank line between them.
    if (!stationText.isEmpty() || !note.isEmpty())
        MsgBox(QStringLiteral("Внимание!\n\n") + stationText + note, MessageSeam::Exclamation);
}

} // namespace mdlEditAuto
