/*
 * Looks up a railway station by its code and shows it in one shared window. CreateApplication
 * checks the install folder, reads the database path from STALMAP.INI and hands it to an
 * Application; ShowStationByCode then opens that database read-only for the lookup and fills the
 * window. The window is held in a static QPointer shared by the Application objects, so it can
 * outlive them. Read the pending error straight after CreateApplication, because ShowStationByCode
 * clears it.
 */
#include "platform/stalmap/StalmapApplication.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/CommonIni.h"
#include "foundation/registry/mdlINI.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>

namespace Stalmap {

namespace {

QString settingsFile()
{
    return QDir(InstallFolder()).filePath(QStringLiteral("STALMAP.INI"));
}

QPointer<StationWindow> &shownWindow()
{
    // The QPointer turns null when the window deletes itself on closing, so the next call makes a
    // new window instead of using a stale pointer.
    static QPointer<StationWindow> window;
    return window;
}

QLabel *addRow(QFormLayout *layout, const QString &caption, const char *name)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addRow(caption, label);
    return label;
}

} // namespace

// Empty when the entry is missing or blank, which CreateApplication takes as not installed.
QString InstallFolder()
{
    return zavUtilities::ReadCommonIni(QStringLiteral("InstallPath"), QString(), QStringLiteral("Stalmap")).trimmed();
}

StationWindow::StationWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StalmapStationWindow"));
    setWindowTitle(QStringLiteral("Стальмап"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QFormLayout(this);
    m_code = addRow(layout, QStringLiteral("Код станции:"), "lblCode");
    m_name = addRow(layout, QStringLiteral("Станция:"), "lblName");
    m_railway = addRow(layout, QStringLiteral("Железная дорога:"), "lblRailway");
    m_country = addRow(layout, QStringLiteral("Страна:"), "lblCountry");
}

void StationWindow::showStation(const QString &code, const QString &name, const QString &railway, const QString &country)
{
    m_code->setText(code);
    m_name->setText(name);
    m_railway->setText(railway);
    m_country->setText(country);
}

QString StationWindow::code() const { return m_code->text(); }
QString StationWindow::name() const { return m_name->text(); }
QString StationWindow::railway() const { return m_railway->text(); }
QString StationWindow::country() const { return m_country->text(); }

bool Application::ShowStationByCode(QString &stationCode)
{
    // This text stays unless a row is found, so a blank code, a missing database and an unknown
    // station look alike in the window.
    QString name = QStringLiteral("Станция не найдена");
    QString railway;
    QString country;
    Database db;
    Database::Options readOnly;
    readOnly.readOnly = true;
    const QString code = stationCode.trimmed();
    // A path that is no file is never passed to open. The LEFT JOINs keep a station whose road or
    // country row is missing. A code "123456" is looked up as "12345".
    if (!code.isEmpty() && QFileInfo(m_dataPath).isFile() && db.open(m_dataPath, readOnly)) {
        // Station codes of six digits carry a check digit after the five of the list.
        auto rs = Recordset::open(db, QStringLiteral(
            "SELECT stations5.NewName, StationsRoad.NAME, StationsLandCountry.CountryCode FROM (stations5 "
            "LEFT JOIN StationsRoad ON stations5.RoadId = StationsRoad.KOD) "
            "LEFT JOIN StationsLandCountry ON stations5.LandId = StationsLandCountry.LandId WHERE stations5.KOD5 = ?"),
            Recordset::Snapshot, {code.left(5)});
        if (rs && !rs->isEOF()) {
            name = rs->value(0).toString();
            railway = rs->value(1).toString();
            country = rs->value(2).toString();
        }
    }
    PendingError::clear(); // the map says what it found; a missing list is no failure of the call
    if (!shownWindow())
        shownWindow() = new StationWindow;
    // The code is shown as the caller gave it, untrimmed and with its sixth digit.
    shownWindow()->showStation(stationCode, name, railway, country);
    shownWindow()->show();
    shownWindow()->raise();
    return true;
}

StationWindow *Application::window()
{
    return shownWindow();
}

std::unique_ptr<Application> CreateApplication()
{
    const QString folder = InstallFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        PendingError::set(kCannotCreate, QStringLiteral("Не удаётся создать объект программы \"Стальмап\"."));
        return nullptr;
    }
    auto application = std::make_unique<Application>(
        mdlINI::ReadIniString(QStringLiteral("Path"), QString(), QStringLiteral("Data"), settingsFile()).trimmed());
    // A missing entry counts as "1". With "0" the object is still returned and the error is set
    // beside it, so a caller must check both.
    if (mdlINI::ReadIniString(QStringLiteral("Available"), QStringLiteral("1"), QStringLiteral("Server"), settingsFile()).trimmed()
        == QLatin1String("0"))
        PendingError::set(kServerUnavailable, QStringLiteral("Сервер программы \"Стальмап\" недоступен."));
    return application;
}

} // namespace Stalmap
