/*
 * Checks the pure lookups around registry keys: building a program's key path, translating root
 * key names to handles and back, and turning error numbers into text. No key is opened or written.
 */
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/mdlRegistry.h"

#include <gtest/gtest.h>

using namespace mdlRegistry;

TEST(mdlRegistry, BuildsTheProgramKeyPath)
{
    // The program name is upper-cased, and transp is mapped to TD. An empty subkey still leaves
    // the trailing backslash.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"MAIN", "vrk", "Software\\ZAV\\VRK\\MAIN"}, {"X", "Other", "Software\\ZAV\\OTHER\\X"},
        {"X", "transp", "Software\\ZAV\\TD\\X"},    {"MAIN\\DIR", "QEN", "Software\\ZAV\\QEN\\MAIN\\DIR"},
        {"", "qen", "Software\\ZAV\\QEN\\"},
    };
    for (const auto &[sub, exe, path] : cases)
        EXPECT_EQ(GetProgramKeyPath(sub, exe), path);
    EXPECT_EQ(GetProgramKeyPath("MAIN\\DIR"), "Software\\ZAV\\QEN\\MAIN\\DIR");
}

TEST(mdlRegistry, NamesTheRootKeys)
{
    // Short and long names match in any case; 0 means the name is not supported.
    const std::pair<const char *, quint32> cases[] = {
        {"hkcu", HKEY_CURRENT_USER},           {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {"Hklm", HKEY_LOCAL_MACHINE},          {"HKU", HKEY_USERS},
        {"hkey_current_config", HKEY_CURRENT_CONFIG}, {"HKDD", HKEY_DYN_DATA},
        {"HKEY_PERFORMANCE_DATA", 0},          {"", 0},
    };
    for (const auto &[name, handle] : cases)
        EXPECT_EQ(GetRootKeyHandle(name), handle) << name;
    EXPECT_EQ(GetRootKeyName(HKEY_CURRENT_CONFIG), "HKEY_CURRENT_CONFIG");
    EXPECT_EQ(GetRootKeyName(0x80000004u), "");
    EXPECT_EQ(RegistryErrorText(5), QStringLiteral("Нет доступа на запись"));
    EXPECT_EQ(RegistryErrorText(259), QStringLiteral("Перечисление завершено"));
    // Zero gives no text at all, while an unlisted number gives the fallback message.
    EXPECT_EQ(RegistryErrorText(0), "");
    EXPECT_EQ(RegistryErrorText(1018), QStringLiteral("<неизвестная ошибка>"));
}
