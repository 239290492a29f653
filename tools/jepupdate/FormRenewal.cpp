/*
 * Carries out a renewal in phases: check the folders, read both lists, plan the entries, stage the
 * copies and commit them. Up to the end of planning the disk is only read, so a failure there
 * needs no cleanup. The plan fills m_entries, which staging, commit and rollback then work
 * through. A phase that fails stores its message through fail() and returns false, which stops the
 * phases after it.
 */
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

// Makes the path absolute and removes "..", doubled separators and a trailing slash. The prefix
// tests against m_print rely on this form.
QString cleanFolder(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// The entry of folder whose name equals name without regard to case; "" when none.
QString findNoCase(const QString &folder, const QString &name)
{
    // Links to files are listed too, so callers test the result with isSymLink before they read
    // it. When two names differ only in case, the first one listed is taken.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &candidate : names)
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + candidate;
    return QString();
}

// Compares the text of the paths only. Both sides come out of resolve(), so they are already
// absolute and cleaned.
bool sameFile(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

FormRenewal::FormRenewal(const QString &printFolder, const QString &systemFolder, const QString &renewFolder)
    : m_print(cleanFolder(printFolder)), m_system(cleanFolder(systemFolder)), m_renew(cleanFolder(renewFolder))
{
}

// Returns false in every case, so a caller can store the message and leave with one return
// statement.
bool FormRenewal::fail(const QString &text)
{
    m_error = text;
    return false;
}

bool FormRenewal::run()
{
    // Clearing the results of the previous run lets the same object run again.
    m_error.clear();
    m_entries.clear();
    m_renewed.clear();
    QStringList renew;
    QStringList keep;
    if (!checkFolders() || !readList(kRenewList, true, renew) || !readList(kUserList, false, keep)
        || !plan(renew, keep))
        return false;
    // Staging may stop halfway, so its copies are removed here. A failed commit needs no such
    // call, since failCommit() drops them itself.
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
    // The common folder RES/RENEW may be absent: a path that does not exist is no link and passes.
    for (const QString &folder : {m_renew, m_print + QStringLiteral("/RES/RENEW")})
        if (!noLinkBelowPrint(folder))
            return false;
    // Only the presence of the mark file counts; its content is not read.
    if (findNoCase(m_renew, kRenewMark).isEmpty())
        return fail(QStringLiteral("Не найден файл ") + m_renew + QLatin1Char('/') + kRenewMark);
    return true;
}

// Appends the resolved targets of one list. A missing list is an error only when required;
// otherwise targets stays empty and the result is true. One bad line rejects the whole list, and
// this holds for the user's list as well.
bool FormRenewal::readList(const QString &name, bool required, QStringList &targets)
{
    const QString path = findNoCase(m_renew, name);
    if (path.isEmpty())
        return required ? fail(QStringLiteral("Не найден файл ") + m_renew + QLatin1Char('/') + name) : true;
    if (QFileInfo(path).isSymLink())
        return fail(linkRefused(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Не удалось прочитать файл ") + path + QStringLiteral(": ") + file.errorString());
    // Splitting at the line feed leaves a carriage return on lines with Windows endings, which the
    // trimming in resolve() removes.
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
    // Blank lines and lines starting with ";" succeed with an empty target, which readList()
    // leaves out.
    if (text.isEmpty() || text.startsWith(QLatin1Char(';')))
        return true;
    const QString where = QStringLiteral("Файл ") + list + QStringLiteral(", строка ") + QString::number(number)
        + QStringLiteral(": ");
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // std::rename takes C strings that end at the first null character, so such a name would act
    // on a shorter path than the one checked here.
    if (text.contains(QChar(0)))
        return fail(where + QStringLiteral("недопустимое имя файла"));
    if (!text.contains(QLatin1Char('/')))
        text = formFolder() + QLatin1Char('/') + text;
    else if (!text.startsWith(QLatin1Char('/')))
        text = m_print + QLatin1Char('/') + text;
    // Cleaning must come before the prefix test. "RES/../X.LYD" becomes X.LYD directly in the
    // print folder and is refused; uncleaned, it would pass as lying below RES.
    target = QDir::cleanPath(text);
    // The closing slash keeps a sibling such as RES2 from matching. The comparison respects case,
    // so "res/lyd/td1.lyd" is refused, while the extension below may be in either case.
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
    // Whatever follows the five letters of RENEW is the suffix: "RENEW01" gives "01" and so
    // RES/LYD01. A folder with another kind of name gives no suffix and so RES/LYD.
    const QString workplace = name.startsWith(QLatin1String("RENEW"), Qt::CaseInsensitive) ? name.mid(5) : QString();
    return m_print + QStringLiteral("/RES/LYD") + workplace;
}

// The new form is taken from the renewal folder, or else from the common one.
QString FormRenewal::findSource(const QString &fileName) const
{
    const QString own = findNoCase(m_renew, fileName);
    return own.isEmpty() ? findNoCase(m_print + QStringLiteral("/RES/RENEW"), fileName) : own;
}

// Turns the listed targets into entries and checks each source and target without changing the
// disk. The first problem ends the renewal before any file is written.
bool FormRenewal::plan(const QStringList &renew, const QStringList &keep)
{
    for (const QString &target : renew) {
        // A form on the user's list is skipped only if it exists. If it is missing, it is
        // installed like the others.
        const bool kept = std::any_of(keep.begin(), keep.end(), [&](const QString &k) { return sameFile(k, target); });
        if (kept && QFileInfo::exists(target))
            continue; // the user's own form stays as it is
        // A target listed twice must give one entry, because both would share the same temporary
        // names. The second pass would move the new form over the saved old one and then find its
        // staged copy gone.
        const bool listed = std::any_of(m_entries.begin(), m_entries.end(),
                                        [&](const Entry &e) { return sameFile(e.target, target); });
        if (listed)
            continue;
        const QString fileName = QFileInfo(target).fileName();
        // The source is looked up by file name alone, so TD1.LYD for RES/LYD and for RES/LYD01
        // comes from the same file.
        const QString source = findSource(fileName);
        if (source.isEmpty())
            return fail(QStringLiteral("Не найдена новая форма ") + fileName + QStringLiteral(" в каталоге ") + m_renew);
        if (QFileInfo(source).isSymLink())
            return fail(linkRefused(source));
        if (!noLinkBelowPrint(target))
            return false;
        if (QFileInfo::exists(target) && !QFileInfo(target).isFile())
            return fail(QStringLiteral("На месте формы ") + target + QStringLiteral(" находится не файл"));
        const QString folder = QFileInfo(target).absolutePath();
        // For TD1.LYD the names are ".TD1.LYD.renew-tmp" and ".TD1.LYD.renew-old". They lie in the
        // target's own folder because std::rename cannot move a file to another file system.
        const QString hidden = folder + QStringLiteral("/.") + fileName;
        m_entries.append({source, target, hidden + QStringLiteral(".renew-tmp"), hidden + QStringLiteral(".renew-old")});
    }
    return true;
}

bool FormRenewal::stage()
{
    for (const Entry &e : std::as_const(m_entries)) {
        const QString folder = QFileInfo(e.target).absolutePath();
        if (!QDir().mkpath(folder))
            return fail(QStringLiteral("Не удалось создать каталог ") + folder);
        // QFile::copy does not overwrite, so a copy left by an interrupted run would make this one
        // fail.
        QFile::remove(e.staged);
        QFile source(e.source);
        if (!source.copy(e.staged))
            return fail(QStringLiteral("Не удалось скопировать ") + e.source + QStringLiteral(" в ") + e.staged
                        + QStringLiteral(": ") + source.errorString());
    }
    return true;
}

// Each old form is moved aside before its new one takes its place; when a step fails, the
// forms already replaced get their old ones back, so the renewal is all or nothing.
bool FormRenewal::commit()
{
    for (int i = 0; i < m_entries.size(); ++i) {
        Entry &e = m_entries[i];
        e.hadOld = QFileInfo::exists(e.target);
        QString reason;
        if (e.hadOld && !renameFile(e.target, e.kept, reason)) {
            // The old form never left its place, so this entry is not counted as done:
            // failCommit() gets i and touches only the entries before it.
            e.hadOld = false;
            return failCommit(i, e.target, reason);
        }
        // Here the old form has already been moved aside, so the count is i + 1 and the rollback
        // includes this entry. If the third of five fails at this point, entries 2, 1 and 0 are
        // put back.
        if (!renameFile(e.staged, e.target, reason))
            return failCommit(i + 1, e.target, reason);
    }
    // The old forms are deleted only after the last new one is in place, since until then any of
    // them may be needed for the rollback. The list of renewed forms is filled here too, so it
    // stays empty after a failed run.
    for (const Entry &e : std::as_const(m_entries)) {
        QFile::remove(e.kept);
        m_renewed.append(e.target);
    }
    return true;
}

// Puts back the old forms of the first done entries and drops every staged copy.
bool FormRenewal::failCommit(int done, const QString &target, const QString &reason)
{
    QString failed;
    for (int i = done - 1; i >= 0; --i) {
        const Entry &e = m_entries.at(i);
        QString why;
        // With an old form, the rename puts it back over the new one. Without one, the new form is
        // deleted, and a target that is already absent counts as restored.
        const bool back = e.hadOld ? renameFile(e.kept, e.target, why) : QFile::remove(e.target) || !QFileInfo::exists(e.target);
        // The loop goes on after a failure, so the message names each form that could not be
        // restored and where its old copy lies.
        if (!back)
            failed += QStringLiteral("\n") + e.target + (e.hadOld ? QStringLiteral(" (прежняя форма: ") + e.kept + QLatin1Char(')') : QString());
    }
    dropStaged();
    QString text = QStringLiteral("Не удалось заменить форму ") + target + QStringLiteral(": ") + reason;
    if (!failed.isEmpty())
        text += QStringLiteral("\nНе удалось вернуть прежние формы:") + failed;
    return fail(text);
}

// Sets reason only on failure, from the errno that std::rename left.
bool FormRenewal::renameFile(const QString &from, const QString &to, QString &reason)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// Entries whose copy was never made or has already been moved into place have no such file;
// removing it then does nothing.
void FormRenewal::dropStaged()
{
    for (const Entry &e : std::as_const(m_entries))
        QFile::remove(e.staged);
}

QString FormRenewal::linkRefused(const QString &path)
{
    return QStringLiteral("Символическая ссылка не допускается: ") + path;
}

// No part of path below the print folder is a symbolic link: a form is neither read from
// outside it nor written there.
bool FormRenewal::noLinkBelowPrint(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    // A path outside the print folder is tested only as a whole; the folders above it are not
    // examined.
    if (!clean.startsWith(m_print + QLatin1Char('/')))
        return QFileInfo(clean).isSymLink() ? fail(linkRefused(clean)) : true;
    const QString below = clean.mid(m_print.size());
    QString at = m_print;
    // For /p/RES/LYD/TD1.LYD with the print folder /p, this tests /p/RES, /p/RES/LYD and then the
    // file. The print folder itself is not tested in this walk, and parts that do not exist yet
    // pass.
    for (const QString &part : below.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        at += QLatin1Char('/') + part;
        if (QFileInfo(at).isSymLink())
            return fail(linkRefused(at));
    }
    return true;
}
