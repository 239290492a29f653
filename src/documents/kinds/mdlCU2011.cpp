/*
 * Decides whether the 2011 customs-union rules apply and fits the sort order and the form to them.
 * The mode needs both the configuration switch and a customs XML version of at least 13; the
 * object that knows the version is made at first need and then kept.
 */
#include "documents/kinds/mdlCU2011.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/clsCustProgVer.h"

#include <QWidget>

#include <memory>

namespace mdlCU2011 {

namespace {

clsCustProgVer &versionObject()
{
    static std::unique_ptr<clsCustProgVer> version;
    if (!version) {
        version = std::make_unique<clsCustProgVer>();
        version->Initialize(QStringLiteral("XML таможни"), QStringLiteral("XML_VERSIONS"), QStringLiteral("3"),
                            QStringLiteral("Версия альбома XML"));
    }
    return *version;
}

} // namespace

bool IsCustProgVersionCU2011(std::optional<int> version)
{
    // With a version given, the stored one is not read: 12 gives false, 13 gives true.
    return (version ? *version : versionObject().VersionValue()) >= 13;
}

bool IsCU2011Mode() { return ConfigClass::CU2011() && IsCustProgVersionCU2011(); }

QString PresDocsOrderBy()
{
    return IsCU2011Mode() ? QStringLiteral("NPP, Counter") : QStringLiteral("LineNumber, NPP, Counter");
}

void AdjustFormCU2011(QWidget *form, bool cu2011)
{
    const QString place = QStringLiteral("при подстройке вида формы заполнения с учётом ТС 2011 (")
        + (cu2011 ? QStringLiteral("True") : QStringLiteral("False")) + QLatin1Char(')');
    for (const char *name : {"Gr01_2", "Gr01_3", "Gr01_1", "lblDT"}) {
        QWidget *box = form ? form->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr;
        if (!box) {
            // A missing box is reported and the loop goes on with the next; a null form reports
            // all four.
            PendingError::set(91, QStringLiteral("Объект не найден: ") + QString::fromLatin1(name));
            ErrorHandle::ShowError(place);
            PendingError::clear();
            continue;
        }
        box->setVisible(!cu2011);
    }
}

} // namespace mdlCU2011
