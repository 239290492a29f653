/*
 * Registers a factory under the window's name that creates Tir_XxForm without a parent.
 */
#include "forms/pages/Tir_XxFormInstall.h"

#include "documents/kinds/DocumentForms.h"
#include "forms/pages/Tir_XxForm.h"

void installTir_XxForm()
{
    DocumentForms::Register(QStringLiteral("Tir_XxForm"), [] { return new Tir_XxForm; });
}
