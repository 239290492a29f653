#pragma once

#include "platform/commodity/CommodityReference.h"
#include "reference/commodity/mdlRJDeclarations.h"
#include "shell/settings/DirectorySettings.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// The program's own copy of the commodity reference put into folder and loaded as the reference in use.
inline void UseOwnCommodityReference(const QString &folder)
{
    QDir().mkpath(folder);
    for (const QString &name : CommodityFiles::DataFileNames())
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/data/TNVED/") + name, folder + QLatin1Char('/') + name));
    gRJPath = folder;
    mdlRJDeclarations::LoadRJ(false);
}
