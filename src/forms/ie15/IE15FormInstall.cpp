/*
 * Hands DocumentForms a factory that returns a fresh, parentless IE15Form per call.
 */
#include "forms/ie15/IE15FormInstall.h"

#include "documents/kinds/DocumentForms.h"
#include "forms/ie15/IE15Form.h"

void installIE15Forms()
{
    DocumentForms::Register(QStringLiteral("IE15Form"), [] { return new IE15Form; });
}
