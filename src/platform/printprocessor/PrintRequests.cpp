/*
 * One macro list of request names is expanded into a lookup table of member pointers and an
 * ordered list of names, so dispatch and the name check agree. A call is looked up by name, handed
 * to its member and then signalled done.
 */
#include "platform/printprocessor/PrintRequests.h"

#include <QHash>

namespace {

using Member = void (PrintRequestDispatch::*)(RequestCall &);

const QHash<QString, Member> &members()
{
    static const QHash<QString, Member> table = {
#define ZILMOR_PRINT_REQUEST_ENTRY(name) {QStringLiteral(#name), &PrintRequestDispatch::name},
        ZILMOR_PRINT_REQUESTS(ZILMOR_PRINT_REQUEST_ENTRY)
#undef ZILMOR_PRINT_REQUEST_ENTRY
    };
    return table;
}

} // namespace

void PrintRequestDispatch::Request(RequestCall &call)
{
    // A name not in the table gives a null member pointer, which leads to UnknownRequest.
    const Member member = members().value(call.RequestName());
    if (member)
        (this->*member)(call);
    else
        UnknownRequest(call);
    call.AnswerDone();
}

namespace PrintRequestNames {

const QStringList &all()
{
    static const QStringList names = {
#define ZILMOR_PRINT_REQUEST_NAME(name) QStringLiteral(#name),
        ZILMOR_PRINT_REQUESTS(ZILMOR_PRINT_REQUEST_NAME)
#undef ZILMOR_PRINT_REQUEST_NAME
    };
    return names;
}

bool isRequest(const QString &name) { return members().contains(name); }

} // namespace PrintRequestNames
