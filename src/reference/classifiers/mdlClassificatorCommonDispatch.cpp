/*
 * Opens the chooser that a descriptor's body calls for and passes the user's pick back through the
 * shared gClfResponse. DispatchClassif compares the body with the known "@" names and treats any
 * other body as SQL to browse in VrkInfoForm. The form's values arrive in gClfValues, whose first
 * item is the starting value for most choosers. A helper returns true only after it has filled the
 * response, so on false the caller has no new choice to read.
 */
#include "reference/classifiers/mdlClassificatorCommon.h"

#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/zavUtilitiesWords.h"
#include "foundation/ui/mdlCalendar.h"
#include "reference/classifiers/VrkInfoForm.h"
#include "reference/commodity/mdlRJDeclarations.h"
#include "reference/currency/ValutaForm.h"
#include "reference/firms/NewFirmForm.h"
#include "reference/stations/mdlStalmap.h"
#include "shell/app/UtilitiesDatabaseFiles.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

namespace mdlClassificatorCommon {

namespace {

QString firstValue()
{
    return gClfValues.isEmpty() ? QString() : gClfValues.first();
}

bool pickCurrency(bool viewOnly)
{
    // The response is filled only after the dialog reports a choice, so cancelling adds nothing to
    // it.
    mdlValuta::ChosenValuta chosen;
    if (!ValutaForm::ShowModal(firstValue(), QDate(), viewOnly, &chosen))
        return false;
    gClfResponse.add(QStringLiteral("CODE"), chosen.code);
    gClfResponse.add(QStringLiteral("NAME"), chosen.name);
    gClfResponse.add(QStringLiteral("COURSE"), chosen.cours);
    gClfResponse.add(QStringLiteral("DATE"), chosen.date);
    gClfResponse.add(QStringLiteral("ABBR"), chosen.abbr);
    gClfResponse.add(QStringLiteral("KOL"), chosen.kol);
    return true;
}

bool isFirmBody(const QString &body)
{
    return body == QStringLiteral("@РОССИЙСКИЕ ПРЕДПРИЯТИЯ") || body == QStringLiteral("@ИНОСТРАННЫЕ ПРЕДПРИЯТИЯ")
        || body == QStringLiteral("@ФИЗИЧЕСКИЕ ЛИЦА") || body == QStringLiteral("@ПРЕДПРИЯТИЯ");
}

} // namespace

// The kind of firms a firm pseudo-classifier opens on, and its role filters.
FirmPickRequest FirmRequestFor(const ClfDescriptor &d, const QStringList &values, const QString &direction)
{
    // MainMode is settled first, because the role options further down depend on it.
    FirmPickRequest r;
    const QString &body = d.ClfBody;
    // Positions count from 1, and one past the end of the list gives an empty string.
    auto value = [&values](int position) { return values.value(position - 1); };
    // Three of the firm bodies fix the mode by their name: one containing "ИНО" gives 1, one
    // containing "ФИЗ" gives 2 and the remaining one 0. Only the general "@ПРЕДПРИЯТИЯ" goes on to
    // the type bits and the form's values.
    if (body != QStringLiteral("@ПРЕДПРИЯТИЯ")) {
        r.MainMode = body.contains(QStringLiteral("ИНО"), Qt::CaseInsensitive)   ? 1
            : body.contains(QStringLiteral("ФИЗ"), Qt::CaseInsensitive)           ? 2
                                                                                   : 0;
    } else if (d.ClfType & 2) {
        // Bit 2 is tested before bit 1, so it decides when both are set. The comparison yields 1
        // or 0: transit codes 0 and 2 give 1 here, while codes 1 and 2 do so for bit 1.
        r.MainMode = direction == mdlGoods::TransitDirectionCode(0) || direction == mdlGoods::TransitDirectionCode(2);
    } else if (d.ClfType & 1) {
        r.MainMode = direction == mdlGoods::TransitDirectionCode(1) || direction == mdlGoods::TransitDirectionCode(2);
    } else if (values.size() > 14) {
        // With neither bit set, the fifteenth value decides: "DE" gives 1, while "RU" or an empty
        // value gives 0.
        r.MainMode = !value(15).isEmpty() && value(15) != QStringLiteral("RU");
    }
    // Any filled value from the 17th to the 21st turns mode 0 into 2. Mode 1 is never changed by
    // this step.
    if (r.MainMode == 0) {
        for (int i = 17; i <= 21 && i <= values.size(); ++i) {
            if (!value(i).isEmpty()) {
                r.MainMode = 2;
                break;
            }
        }
    }
    // This line assigns and the next ones add bits, so it has to come first. With ClfType 28
    // (4+8+16) and mode 0 the options become 2, then 6, then 22; in another mode only the 4 is
    // added.
    if ((d.ClfType & 4) && r.MainMode == 0)
        r.ModeOptions = 2;
    if (d.ClfType & 8)
        r.ModeOptions |= 4;
    if (r.MainMode == 0)
        r.ModeOptions |= d.ClfType & (16 | 32 | 64 | 128);
    r.FirmName = value(1);
    if (values.size() > 2)
        r.OKPO = value(3);
    if (values.size() > 3)
        r.INN = value(4);
    return r;
}

namespace {

bool pickFirm(const ClfDescriptor &d, bool viewOnly)
{
    // The request is built from the form's values and the current transit direction. The answer
    // goes into a local response, so gClfResponse keeps its content if the user cancels.
    FirmPickRequest request = FirmRequestFor(d, gClfValues, Utilities::CurrentTransitDirectionCode());
    request.ModeDontGiveAChoice = viewOnly;
    ClfResponse response;
    if (!PickFirmForClassifier(request, response))
        return false;
    gClfResponse = response;
    return true;
}

bool pickCommodityCode(QWidget *owner)
{
    const QString code = mdlRJDeclarations::GetTNVEDCode(owner, 1, firstValue());
    if (code.isEmpty())
        return false;
    gClfResponse.add(QStringLiteral("G33"), code);
    return true;
}

bool pickDate()
{
    // An empty string from the calendar means that no date was picked. What is returned to the
    // form is the date in words, not its digits.
    QString text = mdlCalendar::ShowCalendar();
    if (text.isEmpty())
        return false;
    const QDate date = DateUtilities::ParseDateText(text, Clock::today());
    gClfResponse.add(QStringLiteral("DATE"), zavUtilities::DateInWords(date));
    return true;
}

// A database named by a descriptor, only ever in the program's data folders.
QString dataFolderFile(const QString &altDbName)
{
    const QString resolved = ResolveAltDbName(altDbName);
    if (!resolved.isEmpty())
        return resolved;
    // Only the file name of the descriptor's path is kept. Backslashes are turned into slashes
    // first so that QFileInfo finds the last part on any platform: "C:\old\base.mdb" becomes
    // "base.mdb" and is appended directly to the data directory.
    const QString name = QFileInfo(QString(altDbName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    return Utilities::SystemDataDirectory() + name;
}

bool browse(const ClfDescriptor &d, bool viewOnly)
{
    QString sql = d.ClfBody;
    QString altSql = d.AltClfBody;
    QString altDbName = d.AltDbName;
    // The filter works on local copies, since the descriptor is const, and the form must receive
    // these copies and not the descriptor's own bodies.
    ApplyStoresFilter(sql, altSql, altDbName);
    VrkInfoForm form;
    form.FormCaption = d.FormCaption;
    form.MainSQLCaption = d.ClfCaption;
    form.SQLStmt = sql;
    form.AltSQLCaption = d.AltClfCaption;
    form.SQLStmtAlt = altSql;
    form.FooterDataField = d.FooterDataField;
    form.VisFieldsCount = d.VisFieldsCount;
    form.isArc = d.isArcQuery;
    // An empty name stays empty; passing it through dataFolderFile could produce the bare
    // directory.
    form.AltDbName = altDbName.isEmpty() ? QString() : dataFolderFile(altDbName);
    form.AltDb = d.AltDb;
    form.isAddAllowed = d.AllowAddNew;
    form.RestoreDataProcName = d.RestoreDataProcName;
    if (!gClfValues.isEmpty())
        form.InitialText = gClfValues.first();
    form.setJoinInfo(d.Joins);
    form.setUpdateConstantsInfo(d.UpdateConstants);
    form.ModeDontGiveAChoice = viewOnly;
    form.ShowModal();
    if (!form.OK)
        return false;
    gClfResponse.setItems(form.Response);
    // The test looks at the filtered SQL, and the licence letter is handled only after the
    // response has been filled from the form.
    if (sql.contains(QLatin1String("STORES"), Qt::CaseInsensitive)
        || sql.contains(QLatin1String("SKLAD"), Qt::CaseInsensitive))
        AppendLicenceLetter();
    return true;
}

} // namespace

bool DispatchClassif(const ClfDescriptor &d, bool viewOnly)
{
    // The window may be destroyed while a chooser is open. QPointer then becomes null, and the
    // test before activateWindow skips it.
    QPointer<QWidget> active = QApplication::activeWindow();
    const QString &body = d.ClfBody;
    bool chosen = false;
    bool giveFocusBack = true;
    // These bodies open nothing and leave at once, without touching the focus or the pending
    // error.
    if (body.isEmpty() || body == QStringLiteral("@ПРЕФЕРЕНЦИИ") || body == QStringLiteral("@ПРОЦЕДУРЫ")) {
        return false;
    } else if (body == QStringLiteral("@ВАЛЮТА")) {
        chosen = pickCurrency(viewOnly);
    } else if (isFirmBody(body)) {
        chosen = pickFirm(d, viewOnly);
    } else if (body == QStringLiteral("@КОДЫ ТНВЭД")) {
        chosen = pickCommodityCode(active);
    } else if (body == QStringLiteral("@ДОКУМЕНТ ТЕЛЬМИР")) {
        mdlRJDeclarations::ShowOrderText(firstValue(), active); // nothing comes back
    } else if (body == QStringLiteral("@STALMAP")) {
        mdlStalmap::ShowStationOnMap(firstValue());
        // The map is meant to stay in front, so the earlier window is not activated again. As with
        // the order text, chosen remains false.
        giveFocusBack = false;
    } else if (body == QStringLiteral("@ДАТА")) {
        chosen = pickDate();
    } else {
        chosen = browse(d, viewOnly);
    }
    if (giveFocusBack && active)
        active->activateWindow();
    PendingError::clear();
    return chosen;
}

} // namespace mdlClassificatorCommon
