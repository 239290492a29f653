#pragma once

#include <QList>
#include <QString>

#include <memory>

// The commodity reference (the nomenclature of goods): the routines the program calls, with the answers it
// relies on. Codes are texts of digits; dates are texts "dd.mm.yyyy". Tax rates and preferences are not part of
// the program's own reference: its routines for them answer "not found".
class CommodityReference
{
public:
    static constexpr int NotFound = -1;
    static constexpr int Failed = -2;

    // One line of the chooser: a section, a chapter (group), a heading or a code.
    struct Entry
    {
        enum Kind { Section, Chapter, Code, Heading };
        Kind kind = Code;
        QString code; // the section's number (I ... XXI), the chapter's two digits, the heading's four, the code
        QString name;
    };

    virtual ~CommodityReference() = default;

    // RJLOADDATAFILES: 1 when the data files of the folder were read.
    virtual int LoadDataFiles(const QString &folder) = 0;
    // RJGETVER, RJGETLPARAM, RJSETLPARAM (0 = set).
    virtual int GetVersion() const = 0;
    virtual int GetLParam() const = 0;
    virtual int SetLParam(int value) = 0;
    // RJGETTNVED10: bit 0 = 9-digit codes, bit 1 = 10-digit codes. RJGETCODELEN.
    virtual int GetTnved10Flags() const = 0;
    virtual int GetCodeLength() const = 0;
    // RJISCODEVALID: 0 with the first and last day of validity ("" when open), NotFound, Failed.
    virtual int IsCodeValid(const QString &code, QString &from, QString &to) const = 0;
    // RJGETCOMMODITYDSC: the description, lines separated by CR LF; "" when none.
    virtual QString GetCommodityDescription(const QString &code) const = 0;
    // RJLOADCOMMNAMES (true = loaded), RJGETCOMMNAME (0 = the name; NotFound).
    virtual bool LoadCommodityNames() = 0;
    virtual int GetCommodityName(const QString &code, QString &name) const = 0;
    // RJQUERYUNITS: the unit-of-measure code of a whole or partial code, 0 = none.
    virtual int QueryUnits(const QString &code) const = 0;
    // RJGETDATE: 0 with the reference's date.
    virtual int GetDate(QString &date) const = 0;
    // RJGETCOUNTRYGROUP: 0 with the group of a country.
    virtual int GetCountryGroup(const QString &country, QString &group) const = 0;
    // RJLOADTAXESONDATE: true when rates were loaded.
    virtual bool LoadTaxesOnDate(const QString &date) = 0;
    // RJGETMROT, RJGETPREF, RJGETTAXCOUNTRY, RJQUERYDOUBLE: 0 when answered.
    virtual int GetMrot(const QString &date, double &value, QString &from, QString &to, QString &text) const = 0;
    virtual int GetPreference(QString &preference, QString &text) const = 0;
    virtual int GetTaxCountry(QString &preference, QString &text) const = 0;
    virtual int QueryDouble(const QString &direction, const QString &code, int &flag, QString &text) const = 0;
    // What RJCHOSECODE10 offers: sections, chapters, headings and codes in the nomenclature's order; a code
    // stands under its heading, or under its chapter when the reference lists no heading for it.
    virtual QList<Entry> ChooserEntries() const = 0;
};

namespace CommodityFiles {

// The data files of a reference folder.
QStringList DataFileNames();
// The file of the headings, read when the folder holds it.
QString HeadingsFileName();
// The folder exists and holds every data file (names found whatever their case).
bool CheckRJFiles(const QString &folder);
// The reference that reads the data files of a folder in the program's own text format (README.md).
std::unique_ptr<CommodityReference> CreateLocal();

} // namespace CommodityFiles
