// Settings store: loading a 5,000-value store file, 100,000 look-ups and
// 100 single writes (each one writes the file), against a bare hash map of
// the same data.
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

const int kKeys = 250;
const int kValuesPerKey = 20;
const int kLookups = 100000;

struct Entry
{
    QString key;
    QString name;
    QString value;
};

std::vector<Entry> makeData()
{
    std::vector<Entry> data;
    for (int k = 0; k < kKeys; ++k) {
        const QString key = QStringLiteral("Software\\ZAV\\QEN\\Grid\\Form%1\\Grid").arg(k);
        for (int v = 0; v < kValuesPerKey; ++v)
            data.push_back({key, QStringLiteral("Column%1").arg(v), QStringLiteral("Width %1,%2").arg(k).arg(v)});
    }
    return data;
}

void writeStoreFile(const QString &path, const std::vector<Entry> &data)
{
    QByteArray text = "REGEDIT4\r\n";
    QString last;
    for (const Entry &e : data) {
        if (e.key != last)
            text += "\r\n[HKEY_CURRENT_USER\\" + e.key.toLatin1() + "]\r\n";
        last = e.key;
        text += "\"" + e.name.toLatin1() + "\"=\"" + e.value.toLatin1() + "\"\r\n";
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
}

double ms(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    const std::vector<Entry> data = makeData();
    QDir().mkpath(dir.path() + QStringLiteral("/zilmor"));
    writeStoreFile(RegistryStore::instance().userFilePath(), data);

    std::vector<size_t> order(kLookups);
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = (i * 7919) % data.size();

    QElapsedTimer timer;
    timer.start();
    RegistryStore::instance().reload();
    clsRegistry &reg = Registry();
    reg.GetValueAsString(HKEY_CURRENT_USER, data[0].key, data[0].name, QString());
    const double storeLoad = ms(timer);
    timer.restart();
    qsizetype found = 0;
    for (size_t i : order)
        found += reg.GetValueAsString(HKEY_CURRENT_USER, data[i].key, data[i].name, QString()).size();
    const double storeLookups = ms(timer);

    timer.restart();
    std::unordered_map<std::string, std::string> map;
    for (const Entry &e : data)
        map[(e.key + QLatin1Char('\\') + e.name).toLower().toStdString()] = e.value.toStdString();
    const double mapLoad = ms(timer);
    std::vector<std::string> keys;
    for (const Entry &e : data)
        keys.push_back((e.key + QLatin1Char('\\') + e.name).toLower().toStdString());
    timer.restart();
    size_t mapFound = 0;
    for (size_t i : order)
        mapFound += map.find(keys[i])->second.size();
    const double mapLookups = ms(timer);

    timer.restart();
    for (int i = 0; i < 100; ++i)
        reg.PutString(HKEY_CURRENT_USER, data[size_t(i)].key, data[size_t(i)].name, QStringLiteral("changed"));
    const double writes = ms(timer);

    std::printf("settings store: %zu values\n", data.size());
    std::printf("  store load (first use): %8.2f ms\n", storeLoad);
    std::printf("  store %d look-ups:  %8.2f ms (%lld chars)\n", kLookups, storeLookups, qlonglong(found));
    std::printf("  map   load:             %8.2f ms\n", mapLoad);
    std::printf("  map   %d look-ups:  %8.2f ms (%zu chars)\n", kLookups, mapLookups, mapFound);
    std::printf("  store 100 single writes (file written each time): %8.2f ms, %.2f ms each\n", writes, writes / 100);
    return 0;
}
