#pragma once

#include <QString>
#include <QVariant>

class JEPReportClass;
class RequestCall;
class Recordset;

// How the program's values travel to the print engine: typed answers by the
// field's type, long texts through the answer file in the RPT folder.
class JepAnswers
{
public:
    explicit JepAnswers(JEPReportClass &reports) : m_reports(reports) {}

    // Writes <RPT>MEMO<WP>.INI (or <RPT>name): every CR LF line of the text as
    // one line in code page 1251 ended by CR LF, an empty line as one blank.
    // The file's path; "" after a reported failure.
    QString WriteMemoFile(const QString &text, const QString &name = QString()) const;

    // By the field type: whole numbers and yes/no as integers (yes -1), other
    // numbers as floats (Null 0), dates as text (dd.mm.yyyy with the full year
    // setting, else dd.mm.yy), memos as the answer file's path, any other as text.
    void PutTypedFieldValue(RequestCall &call, const QVariant &value, int type) const;
    // The typed answer of field index of the recordset's current record (Null
    // without one); false after a reported failure in reading it.
    bool PutResultFromField(RequestCall &call, Recordset &recordset, int index) const;

    // A long text as the engine's fields take it: at most 1000 lines of at most
    // 255 characters, not padded, the last line taking the rest.
    static QString WrapForAnswer(const QString &text);

    QString rptFolder() const;

private:
    JEPReportClass &m_reports;
};

// The address fields of a party (1 consignor, 2 consignee, 3 declaring party,
// 4 forwarding agent) and its one-line box; false for another party.
struct AddressFields
{
    QString postalCode, countryCode, countryName, region, city, streetHouse, oneLine;
};
bool AddrFieldNames(int WhichFirmAddr, AddressFields &fields);
