#pragma once

#include "forms/declaration/TdFormGeneral.h"

// The simplified 2011 edition of the transit declaration form: the general
// edition with the page of TdForm2011Layout (no carrier's drivers grid) and
// the sheet boxes and the presented documents shown again on every activation.
class TdForm2011 : public TdFormGeneral
{
    Q_OBJECT

public:
    explicit TdForm2011(QWidget *parent = nullptr);
};
