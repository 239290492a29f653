/*
 * Fetches one header value of a declaration as text from one of two sources. CopyFromMainSheet
 * turns away blank arguments and unknown columns first, then asks formShowing whether the loaded
 * form has this very document open. If so, the text of the form's box wins over the stored row;
 * otherwise archiveValue reads the QENPRIM row.
 */
#include "rules/texts/UtilitiesMainSheet.h"

#include "documents/boxes/GrafaUtilities.h"
#include "documents/kinds/clsTdFormFormSetter.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/db/JetConvert.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/PendingError.h"

#include <QWidget>

namespace Utilities {

namespace {

// The declaration form when it is loaded and shows document nd, else null.
QWidget *formShowing(const QString &nd)
{
    QWidget *form = clsTdFormFormSetter::instance().FormObject();
    if (!form || !form->property("IsLoaded").toBool())
        return nullptr;
    // Both numbers must agree with nd, the form's own and the program's current one; if either
    // differs, the archive is read instead.
    if (form->property("ND").toString() != nd || mdlButtons::CurrentNd() != nd)
        return nullptr;
    return form;
}

QString archiveValue(const QString &nd, const QString &field)
{
    std::unique_ptr<Recordset> header;
    // A column name cannot be bound as a parameter, so it is bracketed and joined into the text;
    // CopyFromMainSheet has checked by then that the column exists. The number is bound.
    const QString sql = QStringLiteral("SELECT ") + zavUtilitiesDB::BracketFieldName(field)
                      + QStringLiteral(" FROM QENPRIM WHERE ND = ?");
    if (!zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, header, sql, QStringLiteral("при копировании из ВТТ (Основной лист)"),
                                           false, Recordset::Snapshot, false, {nd})) {
        // The failure ends here as an empty text; left pending, the error could turn up in a
        // later, unrelated check.
        PendingError::clear();
        return QString();
    }
    if (header->isEOF())
        return QString();
    const QVariant value = header->value(0);
    if (value.isNull())
        return QString();
    // Date values are formatted by dateText; the other types share toText.
    if (value.typeId() == QMetaType::QDateTime)
        return JetConvert::dateText(value.toDateTime());
    return JetConvert::toText(value);
}

} // namespace

QString CopyFromMainSheet(const QString &nd, const QString &field)
{
    if (nd.trimmed().isEmpty() || field.trimmed().isEmpty() || !gArchiveDb)
        return QString();
    if (!zavUtilitiesDB::FieldExists(field, *gArchiveDb, QStringLiteral("QENPRIM")))
        return QString();
    if (QWidget *form = formShowing(nd))
        return GrafaUtilities::GetGrafaText(field, form);
    return archiveValue(nd, field);
}

} // namespace Utilities
