#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <optional>

// A temporary home for one test: its own config, data, runtime and temporary
// folders, a program folder that does not exist (as in a fresh build tree) and
// a fixed clock. Everything is put back when it goes out of scope, so no test
// touches the user's files.
class TempHome
{
public:
    explicit TempHome(const QDateTime &now = QDateTime(QDate(2026, 12, 21), QTime(10, 30, 0)));
    ~TempHome();

    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // Writes a file of the home (its folders made) and gives its path.
    QString writeFile(const QString &name, const QByteArray &bytes) const;

    void setNow(const QDateTime &now);

private:
    void setEnv(const char *name, const QString &value);

    QTemporaryDir m_dir;
    std::map<QByteArray, std::optional<QByteArray>> m_savedEnv;
};
