#pragma once

// Hands the choice of the declaration form in use to the settings at start-up.
void installDocumentKinds();
