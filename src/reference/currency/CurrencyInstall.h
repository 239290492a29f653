#pragma once

// The currency steps of the main window's load: the workplace's currency
// list, the euro and the dollar objects.
void InitCurrencies();
