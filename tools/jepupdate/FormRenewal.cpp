#include "FormRenewal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QLatin1String kRenewList("ZAVJEP.LST");
const QLatin1String kUserList("USERJEP.LST");
const QLatin1String kRenewMark("RENEW.JEP");

QString cleanFolder(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// The entry of folder whose name equals name without regard to case; "" when none.
QString findNoCase(const QString &folder, const QString &name)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &candidate : names)
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + candidate;
    return QString();
}

bool sameFile(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

FormRenewal::FormRenewal(const QString &printFolder, const QString &systemFolder, const QString &renewFolder)
    : m_print(cleanFolder(printFolder)), m_system(cleanFolder(systemFolder)), m_renew(cleanFolder(renewFolder))
{
}

bool FormRenewal::fail(const QString &text)
{
    m_error = text;
    return false;
}

bool FormRenewal::run()
{
    m_error.clear();
    m_entries.clear();
    m_renewed.clear();
    QStringList renew;
    QStringList keep;
    if (!checkFolders() || !readList(kRenewList, true, renew) || !readList(kUserList, false, keep)
        || !plan(renew, keep))
        return false;
    if (!stage()) {
        dropStaged();
        return false;
    }
    return commit();
}

bool FormRenewal::checkFolders()
{
    for (const QString &folder : {m_print, m_system, m_renew})
        if (!QFileInfo(folder).isDir())
            return fail(QStringLiteral("Не найден каталог ") + folder);
    if (findNoCase(m_renew, kRenewMark).isEmpty())
        return fail(QStringLiteral("Не найден файл ") + m_renew + QLatin1Char('/') + kRenewMark);
    return true;
}

bool FormRenewal::readList(const QString &name, bool required, QStringList &targets)
{
    const QString path = findNoCase(m_renew, name);
    if (path.isEmpty())
        return required ? fail(QStringLiteral("Не найден файл ") + m_renew + QLatin1Char('/') + name) : true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Не удалось прочитать файл ") + path + QStringLiteral(": ") + file.errorString());
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString target;
        if (!resolve(lines.at(i), i + 1, path, target))
            return false;
        if (!target.isEmpty())
            targets.append(target);
    }
    return true;
}

// A line names a form by its path below the print folder ("RES/LYD/TD1.LYD",
// "\" read as "/"), by an absolute path inside the print folder, or by its
// bare file name, which stands for the form folder of the renewal folder
// (RENEW gives RES/LYD, RENEW01 gives RES/LYD01).
bool FormRenewal::resolve(const QString &line, int number, const QString &list, QString &target)
{
    QString text = line.trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char(';')))
        return true;
    const QString where = QStringLiteral("Файл ") + list + QStringLiteral(", строка ") + QString::number(number)
        + QStringLiteral(": ");
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (text.contains(QChar(0)))
        return fail(where + QStringLiteral("недопустимое имя файла"));
    if (!text.contains(QLatin1Char('/')))
        text = formFolder() + QLatin1Char('/') + text;
    else if (!text.startsWith(QLatin1Char('/')))
        text = m_print + QLatin1Char('/') + text;
    target = QDir::cleanPath(text);
    const QString resFolder = m_print + QStringLiteral("/RES/");
    if (!target.startsWith(resFolder))
        return fail(where + QStringLiteral("файл ") + target + QStringLiteral(" лежит вне каталога ") + resFolder);
    if (!target.endsWith(QLatin1String(".LYD"), Qt::CaseInsensitive))
        return fail(where + QStringLiteral("файл ") + target + QStringLiteral(" не является формой печати (*.LYD)"));
    return true;
}

QString FormRenewal::formFolder() const
{
    const QString name = QFileInfo(m_renew).fileName();
    const QString workplace = name.startsWith(QLatin1String("RENEW"), Qt::CaseInsensitive) ? name.mid(5) : QString();
    return m_print + QStringLiteral("/RES/LYD") + workplace;
}

// The new form is taken from the renewal folder, or else from the common one.
QString FormRenewal::findSource(const QString &fileName) const
{
    const QString own = findNoCase(m_renew, fileName);
    return own.isEmpty() ? findNoCase(m_print + QStringLiteral("/RES/RENEW"), fileName) : own;
}

bool FormRenewal::plan(const QStringList &renew, const QStringList &keep)
{
    for (const QString &target : renew) {
        const bool kept = std::any_of(keep.begin(), keep.end(), [&](const QString &k) { return sameFile(k, target); });
        if (kept && QFileInfo::exists(target))
            continue; // the user's own form stays as it is
        const bool listed = std::any_of(m_entries.begin(), m_entries.end(),
                                        [&](const Entry &e) { return sameFile(e.target, target); });
        if (listed)
            continue;
        const QString fileName = QFileInfo(target).fileName();
        const QString source = findSource(fileName);
        if (source.isEmpty())
            return fail(QStringLiteral("Не найдена новая форма ") + fileName + QStringLiteral(" в каталоге ") + m_renew);
        const QString folder = QFileInfo(target).absolutePath();
        m_entries.append({source, target, folder + QStringLiteral("/.") + fileName + QStringLiteral(".renew-tmp")});
    }
    return true;
}

bool FormRenewal::stage()
{
    for (const Entry &e : std::as_const(m_entries)) {
        const QString folder = QFileInfo(e.target).absolutePath();
        if (!QDir().mkpath(folder))
            return fail(QStringLiteral("Не удалось создать каталог ") + folder);
        QFile::remove(e.staged);
        QFile source(e.source);
        if (!source.copy(e.staged))
            return fail(QStringLiteral("Не удалось скопировать ") + e.source + QStringLiteral(" в ") + e.staged
                        + QStringLiteral(": ") + source.errorString());
    }
    return true;
}

bool FormRenewal::commit()
{
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry e = m_entries.at(i);
        if (std::rename(QFile::encodeName(e.staged).constData(), QFile::encodeName(e.target).constData()) != 0) {
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            m_entries = m_entries.mid(i);
            dropStaged();
            return fail(QStringLiteral("Не удалось заменить форму ") + e.target + QStringLiteral(": ") + reason);
        }
        m_renewed.append(e.target);
    }
    return true;
}

void FormRenewal::dropStaged()
{
    for (const Entry &e : std::as_const(m_entries))
        QFile::remove(e.staged);
}
