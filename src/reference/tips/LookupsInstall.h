#pragma once

// Puts the reference look-ups and the input tips into the declaration forms' box reactions.
void installReferenceLookups();
