#pragma once

// Registers the destination and export page forms with DocumentForms under their names.
void installPageForms();
