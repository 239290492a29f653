#pragma once

// Registers the IE015 declaration's window with the document forms.
void installIE15Forms();
