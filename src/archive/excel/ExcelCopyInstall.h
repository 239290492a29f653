#pragma once

// The documents' "Из Excel..." reaches the Excel copy window through their chooser hooks.
void installExcelCopy();
