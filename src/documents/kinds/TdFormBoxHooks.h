#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QWidget;

// What the box reactions of the transit declaration form need from the box
// rules, the reference look-ups and the input tips, which are filled in at
// start-up by their owners. An empty entry skips its step (where a routine
// gives an answer, the empty entry's answer is written beside it).
struct TdFormBoxHooks
{
    // --- box rules ---
    // Fills the other code of a pair (numeric and letter country codes, box 18/21 countries).
    std::function<void(QWidget *box)> OnLostFocusTwinCodes;
    // The currency look-up of box 22.
    std::function<void(QWidget *box)> OnLostFocusG221;
    // Railway wagon numbers with check digit when the transport mode of box 25 is rail or empty.
    std::function<void(const QString &wagons, const QString &transportMode)> CheckWagonNumbers;
    // Container numbers with their check digits.
    std::function<void(const QString &containers)> CheckContainerNumbers;
    // The office of destination against the country, the station and the place of box A.
    std::function<void(const QString &country, const QString &station, const QString &place, const QString &office)>
        CheckDestinationCustoms;
    // The value must not be used by another document of the archive; the user may correct it.
    std::function<void(int docId, const QString &nd, const QString &column, QWidget *box, const QString &caption,
                       int maxLength)>
        CheckUniqueRefNumber;
    std::function<void(int docId, const QString &nd, const QString &column, QWidget *box, const QString &caption,
                       int maxLength)>
        CheckUniqueValue;
    // Rounds the weight of the box, by the customs-union rules when cuRules.
    std::function<void(QWidget *box, bool cuRules)> CheckRoundWeightControl;
    std::function<void(bool quiet)> AutoGrafaTotalWeight;
    std::function<void(bool quiet)> AutoGrafaTotalNetWeight;
    std::function<void(QWidget *form)> FillPrincipal;
    // Saves the form and counts its goods items. Empty: the form saves itself and the goods rows are counted.
    std::function<int(QWidget *form)> SaveAndCountGoods;
    // Offers to delete every goods item but the heaviest; true when one item is left. Empty: false.
    std::function<bool(QWidget *form)> KeepHeaviestGoods;

    // --- reference data ---
    std::function<QString(const QString &code)> GetCustomsName;
    // The classifiers that take the values of a closing form are enriched with them.
    std::function<void(QWidget *form, QWidget *control)> AutoEnrichClassif;
    // The commodity code and its validity on the day.
    std::function<void(const QString &code, bool showMessages, const QDate &day)> CheckTnvedCode;
    // The code of the supplementary unit of a commodity code, and a unit's name by its code ("" when unknown).
    std::function<QString(const QString &commodityCode)> UnitCodeOfCommodity;
    std::function<QString(const QString &unitCode)> UnitName;
    // The document currency takes the code; what the currency list says of it (an empty name: nothing).
    struct CurrencyFacts
    {
        QString name;
        double cours = 1; // roubles for za units
        double za = 1;
        QString abr;
        bool rouble = false;
    };
    std::function<CurrencyFacts(const QString &code)> SetDocumentCurrency;

    // --- input tips under the country and customs-office boxes ---
    std::function<void(QWidget *form, QWidget *box)> ShowCountryTips;
    std::function<void(QWidget *form, QWidget *box)> FindCountryTip;
    // The tip into the name box, its numeric code and its letters into the code boxes.
    std::function<void(QWidget *form, QWidget *box, QWidget *codeBox, QWidget *abc2Box)> AcceptTip;
    std::function<void(QWidget *form, QWidget *box)> ShowCustomsTips;
    std::function<void(QWidget *form, QWidget *box)> FindCustomsTip;
    std::function<void(QWidget *form, QWidget *nameBox, QWidget *codeBox)> ResolveCustomsBox;
    // Empty: the form's tips frame is hidden.
    std::function<void(QWidget *form)> HideTips;

    // --- the XML view of the customs XML exchange ---
    // A click on the "для XML" check box of fragment index: the exchange's view
    // object stores the mode in lblXmlView and shows the fragments' versions.
    std::function<void(QWidget *form, int index, bool byUser)> XmlViewCheckboxClick;

    // --- the shell ---
    // Empty: the shell's own move of the current declaration to another journal.
    std::function<void(int kind)> MoveDocumentToJournal;
};

// The one set of the program.
TdFormBoxHooks &tdFormBoxHooks();
