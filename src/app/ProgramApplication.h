#pragma once

class QTranslator;

// What the program sets on its application object before any window is
// made: its name and version, and Qt's own dialogs (file, print, standard
// buttons) in Russian. The translator installed, or null.
QTranslator *PrepareApplication();

// Installs Qt's Russian translation from Qt's translations folder; the
// translator belongs to the application. Null when it is not installed there.
QTranslator *LoadQtTranslation();
