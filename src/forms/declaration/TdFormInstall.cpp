/*
 * Pairs each edition's name with a factory lambda, so a form object is built only when its lambda
 * is called, afresh per call.
 */
#include "forms/declaration/TdFormInstall.h"

#include "forms/declaration/TdForm2011.h"
#include "forms/declaration/TdFormGeneral.h"
#include "documents/kinds/DocumentForms.h"
#include "documents/kinds/mdlTdFormFormSetter.h"

void installTdFormGeneral()
{
    DocumentForms::Register(QStringLiteral("TdFormGeneral"), [] { return new TdFormGeneral; });
    DocumentForms::Register(QStringLiteral("TdForm2011"), [] { return new TdForm2011; });
}
