/*
 * Shows a modal window with the documents of one package, read directly from the database.
 * ShowPackageForm checks that the database file exists and builds a PackageForm, whose constructor
 * creates the table and does all the reading before the window appears. Each document's row holds
 * its kind, its key and the number looked up for it. The result of ShowPackageForm tells that the
 * window was shown, not that the package was found.
 */
#include "platform/rolvex/DocumentFactory.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "platform/rolvex/RolvexProgram.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Rolvex {

namespace {

// Types other than 1 and 2 are shown as their number, so a row of another kind still appears.
QString kindName(int type)
{
    return type == 1 ? QStringLiteral("СМГС") : type == 2 ? QStringLiteral("Инвойс") : QString::number(type);
}

// The number a user knows the document by: the waybill's or the invoice's.
QString numberOf(Database &db, int type, const QString &key)
{
    // The SMGS query takes its key as an integer and the InvoicePrim query as text, hence the
    // choice of parameter type below. If several InvoicePrim rows match, the first by NPP gives
    // the number.
    const QString sql = type == 1   ? QStringLiteral("SELECT DOC_N FROM SMGS WHERE DOC_ID = ?")
                        : type == 2 ? QStringLiteral("SELECT InvoiceNo FROM InvoicePrim WHERE ND = ? ORDER BY NPP")
                                    : QString();
    // A type without a query gets an empty number instead of an error.
    if (sql.isEmpty())
        return QString();
    auto rs = Recordset::open(db, sql, Recordset::Snapshot, {type == 1 ? QVariant(key.toInt()) : QVariant(key)});
    return rs && !rs->isEOF() ? rs->value(0).toString() : QString();
}

} // namespace

PackageForm::PackageForm(const QString &databasePath, int packageId, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PackageForm"));
    auto *title = new QLabel(this);
    m_documents = new QTableWidget(0, 3, this);
    m_documents->setObjectName(QStringLiteral("GridDocuments"));
    m_documents->setHorizontalHeaderLabels({QStringLiteral("Документ"), QStringLiteral("Ключ"), QStringLiteral("Номер")});
    m_documents->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_documents->horizontalHeader()->setStretchLastSection(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_documents, 1);
    layout->addWidget(buttons);

    // The connection is local to the constructor; the cells hold their own strings and need no
    // database later.
    Database db;
    Database::Options readOnly;
    readOnly.readOnly = true;
    // The widgets are already laid out, so returning here leaves a usable window with an empty
    // table and no title.
    if (!QFileInfo(databasePath).isFile() || !db.open(databasePath, readOnly) || !db.tableExists(QStringLiteral("Package")))
        return;
    auto package = Recordset::open(db, QStringLiteral("SELECT Name FROM Package WHERE ID = ?"), Recordset::Snapshot, {packageId});
    m_found = package && !package->isEOF();
    setWindowTitle(QStringLiteral("Пакет документов #") + QString::number(packageId));
    // A missing package changes only the heading; its content rows, if there are some, are still
    // listed.
    title->setText(m_found ? package->value(0).toString() : QStringLiteral("Пакет не найден"));
    auto rs = Recordset::open(db, QStringLiteral("SELECT doc_type, DOC_ID FROM PackageContent WHERE Package_ID = ? ORDER BY doc_type, ID"),
                              Recordset::Snapshot, {packageId});
    // For types 1 and 2 each row runs another query on the same connection while rs is still open.
    for (; rs && !rs->isEOF(); rs->moveNext()) {
        const int type = rs->value(0).toInt();
        const QString key = rs->value(1).toString();
        const int row = m_documents->rowCount();
        m_documents->insertRow(row);
        m_documents->setItem(row, 0, new QTableWidgetItem(kindName(type)));
        m_documents->setItem(row, 1, new QTableWidgetItem(key));
        m_documents->setItem(row, 2, new QTableWidgetItem(numberOf(db, type, key)));
    }
}

bool DocumentFactory::ShowPackageForm(int packageId, bool readOnly)
{
    Q_UNUSED(readOnly);
    // The constructor makes the same test but only leaves the table empty; checking here gives the
    // caller an error and opens no window.
    if (!QFileInfo(m_path).isFile()) {
        PendingError::set(kFail, QStringLiteral("Неверный путь к базе данных: ") + m_path);
        return false;
    }
    PackageForm form(m_path, packageId);
    form.ShowModal();
    return true;
}

} // namespace Rolvex
