#pragma once

#include <QString>

// One party of a document, as it travels between the boxes and the firms
// directory. Every text may be empty; an id of 0 names no row.
struct FirmInfo
{
    QString INN;     // for a foreign firm: the INN of the Russian firm it is tied to
    QString FirmINN; // the foreign firm's own tax number
    QString OKPO;
    QString Name;
    QString Address; // the address as one line
    QString CountryCode;
    QString Country;
    QString PostIndex;
    QString Region;
    QString City;
    QString Street;
    QString Phone;
    QString Code;
    QString SOATO; // territory code: up to 4 characters SOATO, 5 and more OKATO
    QString RegN;
    QString RegD;
    QString KPP;
    QString OGRN;
    QString ITN;
    QString BrokerCode;
    QString BrokerDate;
    QString TranspLicNo;
    QString TranspLicDate;
    QString RailStationCode;
    QString RailCode;
    qint32 InoFirmCode = 0;
    qint32 RusFirmId = 0;
    qint32 PersonId = 0;
    QString DocCode;
    QString DocName;
    QString PassportSeries;
    QString PassportNumber;
    QString DocOrg;
    QString DocDate;
    quint8 WorkingId = 0; // role bits, FirmRole

    // A person with an identity document belongs among the individuals.
    bool isPerson() const { return !DocCode.isEmpty() || !PassportSeries.isEmpty() || !PassportNumber.isEmpty(); }
};

// The role bits of WorkingId.
namespace FirmRole {
inline constexpr quint8 Broker = 1;
inline constexpr quint8 Carrier = 2;
inline constexpr quint8 Principal = 4;
inline constexpr quint8 Forwarder = 8;
inline constexpr quint8 Sender = 16;
inline constexpr quint8 Receiver = 32;
} // namespace FirmRole

// One bank account of a firm, as the bank details dialog answers it.
struct BankAccountInfo
{
    QString OKPO; // the bank's
    QString BankName;
    QString Address;
    QString Account;
    QString CurrencyCode;
    QString NPassport;
    QString DPassport;
    qint32 BankID = 0;
};
