#include "shell/settings/DirectorySettings.h"

QString gArchiveDir;
QString gSystemDir;
QString gVrkDir;
QString gReferenceDir;
QString gTranspDir;
QString gRJPath;
QString gFinanceDir;
QString gDosOlimDir;
QString gJepDirectory;
QString gCommonDiskDir;
QString gExternalArchiveDir;
