#include "platform/zip/mdlZip.h"

#include "support/ScriptedAnswerer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

#include <gtest/gtest.h>

namespace {

struct Entry
{
    const char *name;
    QByteArray data;
    mode_t mode = S_IFREG | 0644;
};

// A zip written entry by entry as a hostile tool would, names taken as they are.
void writeZip(const QString &path, const QList<Entry> &entries)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const Entry &entry : entries) {
        auto *copy = static_cast<char *>(malloc(size_t(entry.data.size()) + 1));
        memcpy(copy, entry.data.constData(), size_t(entry.data.size()));
        zip_source_t *source = zip_source_buffer(zip, copy, zip_uint64_t(entry.data.size()), 1);
        const zip_int64_t index = zip_file_add(zip, entry.name, source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << entry.name;
        ASSERT_EQ(zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                   zip_uint32_t(entry.mode) << 16),
                  0);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

quint32 le32(const QByteArray &data, qsizetype at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(data[at + i]);
    return v;
}

quint16 le16(const QByteArray &data, qsizetype at) { return quint16(quint8(data[at]) | quint8(data[at + 1]) << 8); }

void put32(QByteArray &data, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = char((v >> (8 * i)) & 0xff);
}

// Rewrites the unpacked size every entry of the zip declares, in its local
// header and in the central directory alike, as a hostile tool would.
void declareSize(const QString &path, quint32 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray data = file.readAll();
    const qsizetype end = data.lastIndexOf(QByteArray("PK\x05\x06", 4));
    ASSERT_GE(end, 0);
    qsizetype at = le32(data, end + 16);
    for (int n = le16(data, end + 10); n > 0; --n) {
        ASSERT_EQ(data.mid(at, 4), QByteArray("PK\x01\x02", 4));
        put32(data, at + 24, size);
        put32(data, le32(data, at + 42) + 22, size);
        at += 46 + le16(data, at + 28) + le16(data, at + 30) + le16(data, at + 32);
    }
    file.seek(0);
    file.write(data);
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

// Files packed under their own names come back byte for byte; a folder that is
// not there and a list naming a missing file give their codes and messages.
TEST(mdlZip, PacksAndUnpacksAndNamesWrongArguments)
{
    ScriptedAnswerer answers;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("QEN.db"));
    QByteArray data;
    for (int i = 0; i < 20000; ++i)
        data += QByteArray::number(i) + ' ';
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    const QString zip = dir.filePath(QStringLiteral("qen_db.zip"));
    ASSERT_EQ(mdlZip::ZipFiles(zip, {source}, true), mdlZip::Success);
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_EQ(mdlZip::UnzipArchive(zip, out, true, {{QStringLiteral("QEN.db")}, 1 << 20}), mdlZip::Success);
    QFile back(out + QStringLiteral("/QEN.db"));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), data);

    EXPECT_EQ(mdlZip::ZipFiles(dir.filePath(QStringLiteral("no/such/a.zip")), {source}, true), mdlZip::WrongArchive);
    EXPECT_EQ(mdlZip::ZipFiles(dir.filePath(QStringLiteral("b.zip")), {dir.filePath(QStringLiteral("none.db"))}, true),
              mdlZip::WrongFileList);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("b.zip"))));
    EXPECT_EQ(mdlZip::UnzipArchive(zip, dir.filePath(QStringLiteral("nowhere")), true), mdlZip::WrongFolder);
    ASSERT_EQ(answers.texts().size(), 3);
    EXPECT_TRUE(answers.texts()[0].startsWith(QStringLiteral("Ошибка при архивации: Имя архива (")));
    EXPECT_TRUE(answers.texts()[1].startsWith(QStringLiteral("Ошибка при архивации: Список файлов для архивации (")));
    EXPECT_TRUE(answers.texts()[2].startsWith(QStringLiteral("Ошибка при распаковке архива: Каталог для распаковки (")));
}

// An archive with one entry that is not a plain, expected, small file is
// refused whole: nothing is written, outside the folder or in it, and the
// reason is named.
TEST(mdlZip, RefusesHostileArchivesWhole)
{
    struct Case
    {
        const char *what;
        QList<Entry> entries;
        const char *reason;
    };
    const QByteArray small("SQLite format 3");
    const QList<Case> cases = {
        {"climbing out", {{"QEN.db", small}, {"../QEN.db", small}}, "недопустимое имя элемента архива \"../QEN.db\""},
        {"absolute", {{"/tmp/QEN.db", small}}, "недопустимое имя элемента архива \"/tmp/QEN.db\""},
        {"in a folder", {{"sub/QEN.db", small}}, "недопустимое имя элемента архива \"sub/QEN.db\""},
        {"backslash", {{"..\\QEN.db", small}}, "недопустимое имя элемента архива \"..\\QEN.db\""},
        {"a link", {{"QEN.db", "/etc/passwd", S_IFLNK | 0777}}, "элемент архива \"QEN.db\" не является обычным файлом"},
        {"wrong name", {{"QEN.db", small}, {"evil.sh", small}}, "лишний элемент архива \"evil.sh\""},
        {"too big", {{"QEN.db", QByteArray(5000, 'x')}}, "элемент архива \"QEN.db\" слишком велик"},
    };
    for (const Case &c : cases) {
        ScriptedAnswerer answers;
        QTemporaryDir dir;
        const QString zip = dir.filePath(QStringLiteral("qen_db.zip"));
        writeZip(zip, c.entries);
        const QString out = dir.filePath(QStringLiteral("work"));
        ASSERT_TRUE(QDir().mkpath(out));
        QString reason;
        EXPECT_EQ(mdlZip::UnzipArchive(zip, out, true, {{QStringLiteral("QEN.db")}, 4096}, &reason), mdlZip::RefusedEntry)
            << c.what;
        EXPECT_EQ(reason, QStringLiteral("Ошибка при распаковке архива: ") + QString::fromUtf8(c.reason) + QLatin1Char('.'))
            << c.what;
        EXPECT_EQ(answers.texts(), QStringList {reason}) << c.what;
        EXPECT_TRUE(filesIn(out).isEmpty()) << c.what;
        EXPECT_EQ(filesIn(dir.path()), (QStringList {QStringLiteral("qen_db.zip"), QStringLiteral("work")})) << c.what;
    }
}

// A file that is no zip at all is said to be one that cannot be read.
TEST(mdlZip, NamesAFileThatIsNoArchive)
{
    ScriptedAnswerer answers;
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("qen_db.zip"));
    QFile file(zip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a zip at all");
    file.close();
    QString reason;
    EXPECT_NE(mdlZip::UnzipArchive(zip, dir.path(), false, {}, &reason), mdlZip::Success);
    EXPECT_EQ(reason, QStringLiteral("Ошибка при распаковке архива: файл не является zip-архивом или повреждён."));
    EXPECT_TRUE(answers.texts().isEmpty());
}

// An entry is written no further than the size its archive declares, and
// entries that declare more than the disk has free are not begun: nothing is
// left in the folder and the reason is named.
TEST(mdlZip, AnEntryStopsAtItsDeclaredSizeAndTheFreeSpace)
{
    ScriptedAnswerer answers;
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkpath(out));
    const QString liar = dir.filePath(QStringLiteral("liar.zip"));
    writeZip(liar, {{"QEN.db", QByteArray(4 << 20, 'z')}});
    declareSize(liar, 100);
    QString reason;
    EXPECT_EQ(mdlZip::UnzipArchive(liar, out, false, {{QStringLiteral("QEN.db")}, qint64(16) << 30}, &reason),
              mdlZip::RefusedEntry);
    EXPECT_EQ(reason, QStringLiteral("Ошибка при распаковке архива: элемент архива \"QEN.db\" больше заявленного размера."));
    EXPECT_TRUE(filesIn(out).isEmpty());

    // some thousand entries of nearly 4 GiB each: more than any disk here holds
    const QString huge = dir.filePath(QStringLiteral("huge.zip"));
    QList<Entry> entries;
    QList<QByteArray> names;
    for (int i = 0; i < 3000; ++i)
        names << "part" + QByteArray::number(i);
    for (const QByteArray &name : names)
        entries.append({name.constData(), QByteArray("x")});
    writeZip(huge, entries);
    declareSize(huge, 0xfffffff0u);
    EXPECT_EQ(mdlZip::UnzipArchive(huge, out, false, {}, &reason), mdlZip::RefusedEntry);
    EXPECT_TRUE(reason.startsWith(QStringLiteral("Ошибка при распаковке архива: на диске недостаточно места для распаковки: "
                                                 "нужно ")))
        << reason.toStdString();
    EXPECT_TRUE(filesIn(out).isEmpty());
    EXPECT_TRUE(answers.texts().isEmpty());
}
