/*
 * Builds the three descriptions, one per directory table, by which a FirmInfo is matched to
 * database columns, compared, saved and asked about. Each builder fills a Table with pointers to
 * FirmInfo members paired with column names, so code that walks these lists can treat Russian
 * firms, foreign firms and individuals alike. The descriptions are built together on the first
 * call of table() and then shared as constants. columnOf() searches the look-up list of such a
 * description for the column of one member.
 */
#include "reference/firms/FirmTables.h"

#include <cstring>

namespace FirmTables {

namespace {

using F = FirmInfo;

// Describes RusFirm. The address column is spelt "Adress" here and in InoFirm but "Address" in
// Individuals, so column names must come from the description of the right table and not be
// carried over from another.
Table russian()
{
    // The empty braces stand for the five lists and five texts in the order Table declares them.
    // The lists and texts are then assigned by name, so a new member of Table needs its place here
    // and in the other two builders.
    Table t {Kind::Russian, "RusFirm", "RusFirmID", &F::RusFirmId, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    // WorkingID has a null member because WorkingId is a number and a Link can point to a QString
    // only. Code that walks the list must test special for Roles before it uses the member
    // pointer.
    t.lookupCopies = {
        {&F::OKPO, "OKPO"},
        {&F::Name, "Name"},
        {&F::Address, "Adress"},
        {&F::PostIndex, "Index"},
        {&F::Region, "Region"},
        {&F::City, "City"},
        {&F::Street, "Street"},
        {&F::Phone, "Phone"},
        {&F::Code, "Code"},
        {&F::SOATO, "SOATO", Special::TerritoryCode},
        {&F::RegN, "REG_CARD_N"},
        {&F::RegD, "REG_CARD_D", Special::Date},
        {&F::KPP, "KPP"},
        {&F::OGRN, "OGRN"},
        {&F::ITN, "ITN"},
        {&F::INN, "INN"},
        {&F::BrokerCode, "BrokerCode"},
        {&F::BrokerDate, "BrokerDate", Special::Date},
        {&F::TranspLicNo, "TransprLicenseNo"},
        {&F::TranspLicDate, "TransprLicenseDate", Special::Date},
        {&F::RailStationCode, "RailStationCode"},
        {&F::RailCode, "RailCode"},
        {nullptr, "WorkingID", Special::Roles},
    };
    t.filled = {&F::Name, &F::Address, &F::PostIndex, &F::Region, &F::City, &F::Street};
    // Index is filled from the found row but not compared, so a different postal index alone
    // raises no question.
    t.compared = {&F::Name, &F::Street, &F::City, &F::Region};
    t.addressParts = {&F::PostIndex, &F::Region, &F::City, &F::Street};
    // Phone stands in the look-up list but not here, so the column is read into the record and
    // left alone by a save.
    t.written = {
        {&F::Name, "Name"},
        {&F::Address, "Adress"},
        {&F::PostIndex, "Index"},
        {&F::Region, "Region"},
        {&F::City, "City"},
        {&F::Street, "Street"},
        {&F::OKPO, "OKPO"},
        {&F::INN, "INN"},
        {&F::KPP, "KPP"},
        {&F::OGRN, "OGRN"},
        {&F::ITN, "ITN"},
        {&F::Code, "Code"},
        {&F::SOATO, "SOATO", Special::TerritoryCode},
        {&F::RegN, "REG_CARD_N"},
        {&F::RegD, "REG_CARD_D"},
        {&F::BrokerCode, "BrokerCode"},
        {&F::BrokerDate, "BrokerDate"},
        {&F::TranspLicNo, "TransprLicenseNo"},
        {&F::TranspLicDate, "TransprLicenseDate"},
        {&F::RailStationCode, "RailStationCode"},
        {&F::RailCode, "RailCode"},
        {nullptr, "WorkingID", Special::Roles},
    };
    t.updateQuestion = QStringLiteral("Сохранить в архиве предприятий?");
    t.checkBoxCaption = QStringLiteral("Не проверять архив фирм");
    t.addQuestionHead = QStringLiteral("Добавить фирму\n");
    t.addQuestionTail = QStringLiteral("\nв архив Российских Предприятий?");
    t.errorPlace = QStringLiteral(" при обработке архива российских предприятий ");
    return t;
}

// Describes InoFirm. Unlike the other two tables it has country code and country in every list, so
// a change of country counts as a difference.
Table foreign()
{
    Table t {Kind::Foreign, "InoFirm", "InoFirmCode", &F::InoFirmCode, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    t.lookupCopies = {
        {&F::Name, "Name"},
        {&F::Address, "Adress"},
        {&F::CountryCode, "CountryCode"},
        {&F::Country, "Country"},
        {&F::PostIndex, "Index"},
        {&F::Region, "Region"},
        {&F::City, "City"},
        {&F::Street, "Street"},
        {&F::RailStationCode, "RailStationCode"},
        {&F::RailCode, "RailCode"},
        {nullptr, "WorkingID", Special::Roles},
    };
    t.filled = {&F::Name, &F::Address, &F::CountryCode, &F::Country, &F::PostIndex, &F::Region, &F::City, &F::Street};
    t.compared = {&F::Name, &F::Street, &F::City, &F::Region, &F::Country, &F::CountryCode};
    t.addressParts = {&F::CountryCode, &F::Country, &F::PostIndex, &F::Region, &F::City, &F::Street};
    // INN and FirmINN are written but missing from the look-up list. A look-up therefore leaves
    // both members of the record as they were, and columnOf() answers nullptr for them.
    t.written = {
        {&F::Name, "Name"},
        {&F::INN, "INN"},
        {&F::FirmINN, "FirmINN"},
        {&F::Address, "Adress"},
        {&F::CountryCode, "CountryCode"},
        {&F::Country, "Country"},
        {&F::PostIndex, "Index"},
        {&F::Region, "Region"},
        {&F::City, "City"},
        {&F::Street, "Street"},
        {&F::RailStationCode, "RailStationCode"},
        {&F::RailCode, "RailCode"},
        {nullptr, "WorkingID", Special::Roles},
    };
    t.updateQuestion = QStringLiteral("Сохранить в архиве предприятий?");
    t.checkBoxCaption = QStringLiteral("Не проверять архив фирм");
    t.addQuestionHead = QStringLiteral("Добавить фирму\n");
    t.addQuestionTail = QStringLiteral("\nв архив иностранных предприятий?");
    t.errorPlace = QStringLiteral(" при обработке архива иностранных предприятий ");
    return t;
}

// Describes Individuals, whose key column is Counter and whose id goes into PersonId. The table
// has no Roles link, so WorkingId plays no part for a person.
Table individual()
{
    Table t {Kind::Individual, "Individuals", "Counter", &F::PersonId, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    t.lookupCopies = {
        {&F::Name, "Name"},
        {&F::Address, "Address"},
        {&F::CountryCode, "CountryCode"},
        {&F::Country, "Country"},
        {&F::PostIndex, "Index"},
        {&F::Region, "Region"},
        {&F::City, "City"},
        {&F::Street, "Street"},
        {&F::Code, "Code"},
        {&F::SOATO, "SOATO", Special::TerritoryCode},
        {&F::OGRN, "OGRN"},
        {&F::INN, "INN"},
        {&F::DocCode, "DocCode"},
        {&F::DocName, "DocName"},
        {&F::PassportSeries, "PassportSeries"},
        {&F::PassportNumber, "PassportNumber"},
        {&F::DocOrg, "DocOrg"},
        {&F::DocDate, "DocDate", Special::Date},
    };
    t.filled = {&F::Name, &F::Address, &F::PostIndex, &F::Region, &F::City, &F::Street};
    t.compared = {&F::Name, &F::Street, &F::City, &F::Region};
    t.addressParts = {&F::PostIndex, &F::Region, &F::City, &F::Street};
    // CountryCode and Country are read by a look-up but not written back. The identity document
    // columns are in both lists.
    t.written = {
        {&F::Name, "Name"},
        {&F::Address, "Address"},
        {&F::PostIndex, "Index"},
        {&F::Region, "Region"},
        {&F::City, "City"},
        {&F::Street, "Street"},
        {&F::Code, "Code"},
        {&F::SOATO, "SOATO", Special::TerritoryCode},
        {&F::OGRN, "OGRN"},
        {&F::INN, "INN"},
        {&F::DocCode, "DocCode"},
        {&F::DocName, "DocName"},
        {&F::PassportSeries, "PassportSeries"},
        {&F::PassportNumber, "PassportNumber"},
        {&F::DocOrg, "DocOrg"},
        {&F::DocDate, "DocDate"},
    };
    t.updateQuestion = QStringLiteral("Сохранить в архиве физ. лиц?");
    t.checkBoxCaption = QStringLiteral("Не проверять архив физических лиц");
    t.addQuestionHead = QStringLiteral("Добавить ");
    t.addQuestionTail = QStringLiteral("\nв архив физических лиц?");
    t.errorPlace = QStringLiteral(" при обработке архива физических лиц ");
    return t;
}

} // namespace

// The reference stays valid until the program ends, so callers may keep it.
const Table &table(Kind kind)
{
    // The order must follow enum Kind, whose value is the index: Foreign is 1 and gets foreign().
    // A new kind needs its builder at the same position.
    static const Table tables[] = {russian(), foreign(), individual()};
    return tables[static_cast<int>(kind)];
}

// Column names differ by table, for example Address gives "Adress" for Russian and "Address" for
// Individual. Members that appear only in the written list are not found, so test the result
// before making a QString or SQL from it.
const char *columnOf(const Table &table, QString FirmInfo::*member)
{
    for (const Link &link : table.lookupCopies) {
        if (link.member == member)
            return link.column;
    }
    return nullptr;
}

} // namespace FirmTables
