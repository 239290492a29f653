#pragma once

#include <QString>

#include <memory>

// The maker's DBF helper library as the program sees it.
class DbfHelperLibrary
{
public:
    // Options of DbfAppendFromExt.
    enum AppendOption {
        KeepDeleted = 1, // records marked deleted in the source are appended too (and stay marked)
    };

    virtual ~DbfHelperLibrary() = default;

    // Appends the records of the source file to the end of the target file;
    // 0 on success. The records that the source marks deleted are left out.
    // The index file (may be empty) names the target's index on the key column.
    virtual qint32 DbfAppendFrom(const QString &source, const QString &target, const QString &indexFile,
                                 const QString &keyColumn) = 0;
    // The same with options (AppendOption bits); appended is the number of
    // records added.
    virtual qint32 DbfAppendFromExt(const QString &source, const QString &target, const QString &indexFile,
                                    const QString &keyColumn, qint32 options, qint32 *appended) = 0;
};

namespace DbfHelper {

// The library in use: the local one unless another was installed.
DbfHelperLibrary &library();
// Installs another library (a test's); an empty pointer puts the local one back.
void setLibrary(std::unique_ptr<DbfHelperLibrary> library);

} // namespace DbfHelper
