#pragma once

// Printing takes its place in the declaration's reverse-side text.
void installPrinting();
