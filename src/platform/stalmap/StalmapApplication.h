#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QLabel;

namespace Stalmap {

// The station map "Стальмап" counts as installed when ZAV.INI, section Stalmap, InstallPath names an
// existing folder. Its settings STALMAP.INI there: [Data] Path, the reference database its stations
// come from (stations5 with StationsRoad and StationsLandCountry); [Server] Available=0 while its
// server cannot be reached.
QString InstallFolder();

inline constexpr int kCannotCreate = 429;
inline constexpr int kServerUnavailable = 462;

// The window the map shows a station in: its code, name, railway and country.
class StationWindow : public QDialog
{
    Q_OBJECT
public:
    explicit StationWindow(QWidget *parent = nullptr);
    void showStation(const QString &code, const QString &name, const QString &railway, const QString &country);

    QString code() const;
    QString name() const;
    QString railway() const;
    QString country() const;

private:
    QLabel *m_code = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_railway = nullptr;
    QLabel *m_country = nullptr;
};

class Application
{
public:
    explicit Application(const QString &dataPath) : m_dataPath(dataPath) {}
    // Shows the station in the map's window (one window, brought to the front each time); a code
    // not in its data shows the code with "Станция не найдена".
    bool ShowStationByCode(QString &stationCode);
    // The window last shown, or nullptr.
    static StationWindow *window();

private:
    QString m_dataPath;
};

// A new object; none with the pending failure 429 when the map is not installed. An object whose
// server cannot be reached comes with the pending failure 462.
std::unique_ptr<Application> CreateApplication();

} // namespace Stalmap
