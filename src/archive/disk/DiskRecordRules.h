#pragma once

#include <functional>

class Recordset;

// The field rules of the disk exchange that run on each record after its
// columns were copied through the converter (container texts, drivers,
// transport texts, journal type fields ...). Filled at start-up by the
// module that owns the rules; empty members do nothing.
namespace DiskRecordRules {

struct Rules
{
    // Writing: the archive record and the file record being added (fileIndex from 1).
    std::function<void(int kind, int fileIndex, Recordset &archive, Recordset &disk)> afterWriteCopy;
    // Reading: the file record and the archive record being added.
    std::function<void(int kind, int journal, int fileIndex, Recordset &disk, Recordset &archive)> afterReadCopy;
};

void setRules(Rules rules);
const Rules &rules();

} // namespace DiskRecordRules
