// Settings store: loading a 5,000-value store file, 100,000 look-ups and
// 100 single writes (each one writes the file), against a QHash of the same
// values. Both sides are asked as the program asks: a key path and a value
// name as the caller spells them, the text of the value back; the QHash holds
// each key's values by the caller's spelling (keys, then values), as the
// store holds its keys. Processor time, median of five runs.
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"

#include "BenchClock.h"

#include <QCoreApplication>
#include <QHash>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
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

    double start = bench::cpuMs();
    RegistryStore::instance().reload();
    clsRegistry &reg = Registry();
    reg.GetValueAsString(HKEY_CURRENT_USER, data[0].key, data[0].name, QString());
    const double storeLoad = bench::cpuMs() - start;
    qsizetype found = 0;
    const auto storeRun = [&] {
        found = 0;
        for (size_t i : order)
            found += reg.GetValueAsString(HKEY_CURRENT_USER, data[i].key, data[i].name, QString()).size();
    };

    start = bench::cpuMs();
    QHash<QString, QHash<QString, QString>> map;
    for (const Entry &e : data)
        map[e.key].insert(e.name, e.value);
    const double mapLoad = bench::cpuMs() - start;
    qsizetype mapFound = 0;
    const auto mapRun = [&] {
        mapFound = 0;
        for (size_t i : order) {
            const auto key = map.constFind(data[i].key);
            mapFound += key == map.constEnd() ? 0 : key->value(data[i].name, QString()).size();
        }
    };
    // The two sides take turns, so that a busy machine slows both alike.
    std::vector<double> storeTimes, mapTimes;
    for (int run = 0; run < 5; ++run) {
        storeTimes.push_back(bench::medianMs(storeRun, 1));
        mapTimes.push_back(bench::medianMs(mapRun, 1));
    }
    std::sort(storeTimes.begin(), storeTimes.end());
    std::sort(mapTimes.begin(), mapTimes.end());
    const double storeLookups = storeTimes[2];
    const double mapLookups = mapTimes[2];

    start = bench::cpuMs();
    for (int i = 0; i < 100; ++i)
        reg.PutString(HKEY_CURRENT_USER, data[size_t(i)].key, data[size_t(i)].name, QStringLiteral("changed"));
    const double writes = bench::cpuMs() - start;

    std::printf("settings store: %zu values\n", data.size());
    std::printf("  store load (first use): %8.2f ms\n", storeLoad);
    std::printf("  store %d look-ups:  %8.2f ms (%lld chars)\n", kLookups, storeLookups, qlonglong(found));
    std::printf("  QHash load:             %8.2f ms\n", mapLoad);
    std::printf("  QHash %d look-ups:  %8.2f ms (%lld chars)\n", kLookups, mapLookups, qlonglong(mapFound));
    std::printf("  store 100 single writes (file written each time): %8.2f ms, %.2f ms each\n", writes, writes / 100);
    if (found != mapFound)
        std::printf("  the store and the QHash gave different values\n");
    bench::goal("100,000 settings look-ups", storeLookups, mapLookups, 3.0);
    return found == mapFound ? 0 : 1;
}
