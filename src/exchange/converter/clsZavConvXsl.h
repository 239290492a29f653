#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The XML converter's transformations as conv.ini lists them: one section per
// stylesheet (the section name is its file name) with its caption, the scheme
// ids it reads (Input) and writes (Result) and the customs XML format version
// it serves (VersionLink). The list keeps one current entry, shared by all
// callers: every search starts with FirstConv or FindConvName.
class clsZavConvXsl
{
public:
    struct Entry
    {
        QString Name;
        QStringList Input;
        QStringList Result;
        QString Caption;
        qint32 VersionLink = 0;
    };

    // Reads the list from a conv.ini file; a missing file gives an empty list.
    void Load(const QString &iniPath);

    qint32 ConvIndex() const { return m_index; }
    // An index outside the list is ignored.
    void setConvIndex(qint32 index);

    QString ConvName() const;
    QString ConvCaption() const;
    QString ConvVersionLink() const;
    QStringList ConvSrc() const;
    QStringList ConvDst() const;
    int Count() const { return int(m_entries.size()); }

    void FirstConv();
    // False (the index unchanged) at the last entry or with an empty list.
    bool NextConv();
    // The entry named exactly so (letter case counts) becomes current.
    bool FindConvName(const QString &ConvName);
    // From the current entry on, the first one whose Input matches SrcLike and
    // whose Result matches DstLike (Like patterns, letter case counting) becomes
    // current. Both patterns empty match any entry; one empty pattern is
    // satisfied by either list. Given VersionLink, it must be equal too.
    bool FindConv(const QString &SrcLike, const QString &DstLike, std::optional<qint32> VersionLink = std::nullopt);

private:
    const Entry *current() const;
    bool matches(const Entry &entry, const QString &srcLike, const QString &dstLike) const;

    QList<Entry> m_entries;
    qint32 m_index = 0;
};

// The program's one list, read from the transformation folder at its first use.
clsZavConvXsl &ZavConvXsl();
// Drops the list, so the next use reads conv.ini again.
void ReleaseZavConvXsl();
