#include "shell/settings/DirectorySettings.h"

QString gArchiveDir;
QString gSystemDir;
QString gVrkDir;
QString gReferenceDir;
QString gTranspDir;
QString gRJPath;
QString gJepDirectory;
QString gExternalArchiveDir;
