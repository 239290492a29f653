#pragma once

#include <QDate>
#include <QString>

#include <functional>

class Recordset;

namespace mdlGoods {

// What the user chose in the new-document dialog.
struct NewDocumentRequest
{
    static constexpr int ModeNewDoc = 0;   // an empty new document
    static constexpr int ModeFromArc = 1;  // a copy of a sample document of the archive
    static constexpr int ModeFromMxr = 2;  // documents from the warehouse program's export
    static constexpr int ModeFromVrk = 3;  // a document from a declaration of the declaration program
    static constexpr int ModeFromTir6 = 4; // a TIR carnet from a TIR carnet at the office of destination

    int fromType = -1;
    bool withGoods = false;          // a sample is copied with all its goods items
    bool useRefNumFromSample = false; // the sample's registration number is kept
    bool groupTnved = false;
    bool filterDoc44 = false;
    bool filterDup44 = false;
    bool filterDup40 = false;
    QDate newDate;
    QString customsCode;             // the customs post of the new number

    QString newDateText() const { return newDate.isValid() ? newDate.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
};

// The programs and subsystems a new document draws on. Each entry is filled
// at start-up by its owner; an empty entry is skipped (an empty contract, no
// name, nothing created by that way).
struct NewDocumentLinks
{
    // The new-document dialog, modally; false when cancelled. It may switch the main window's journal.
    std::function<bool(NewDocumentRequest &request)> askNewDocument;
    // The finance program's contract choice, without messages; false when none was chosen.
    std::function<bool(QString &number, QString &date)> selectContract;
    // Documents from the warehouse program's export; true when one was made current.
    std::function<bool(const QString &newDate, const QString &customsCode)> newDocFromMxr;
    // A transit declaration from the declaration program; true when one was made current.
    std::function<bool(bool groupTnved, bool filterDoc44, bool filterDup44, bool filterDup40)> createFromDeclaration;
    // Place, firm and address of the user's workplace.
    std::function<QString()> workplaceText;
    // Names of a railway station and of a customs office by code ("" when unknown).
    std::function<QString(const QString &code)> stationName;
    std::function<QString(const QString &code)> customsName;
    // Fills the border-crossing columns of the current record when they are empty.
    std::function<void(Recordset &record)> fillBorderPointFields;
};

NewDocumentLinks &newDocumentLinks();

} // namespace mdlGoods
