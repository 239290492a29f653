#include "printing/requests/JepRequests.h"

#include "platform/printprocessor/PrintRequests.h"

std::unique_ptr<PrintRequests> MakeJepRequests(JEPReportClass &)
{
    return nullptr;
}
