/*
 * Keeps the program's one host pointer in a function-local static, without owning it.
 */
#include "documents/session/DocumentHost.h"

namespace {

DocumentHost *&registered()
{
    static DocumentHost *host = nullptr;
    return host;
}

} // namespace

DocumentHost *documentHost() { return registered(); }

void setDocumentHost(DocumentHost *host) { registered() = host; }
