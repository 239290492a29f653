/*
 * Checks the static properties of ConfigClass against the registry store behind them. Properties
 * that are both read and written become rows of one table with type-erased accessors, and a single
 * test takes each row through the default, a write, a reload and a comparison of both the stored
 * text and the value read back. Getters without such a row, the rouble codes, the backup folder
 * and the view settings have tests of their own because they follow other rules. The view settings
 * live in static variables, so those tests give UserScale a leftover value before each read to
 * prove that the read assigns it.
 */
#include "SettingsTestHome.h"

#include <functional>
#include <variant>

namespace {

class ConfigClassTest : public SettingsTestHome
{
};

using Value = std::variant<bool, QString, qint32>;

// A property that is read and written, with its key, value name, default and
// a value other than the default together with the text it is stored as.
struct Property
{
    // Labels the failure trace, and is also compared with "ReservHomeDirectory" in the test below,
    // so renaming that row there breaks its default.
    const char *member;
    // Written as UTF-8 with Cyrillic parts, so it has to go through QString::fromUtf8 before it is
    // used as a key.
    const char *key;
    const char *name;
    // Must hold the same alternative that the getter returns and the setter takes, as std::get
    // throws on any other.
    Value byDefault;
    Value other;
    // The exact text in the store, "1" and "0" for a bool. Comparing it catches a changed storage
    // format that a plain write and read back would miss.
    const char *storedAs;
    std::function<Value()> get;
    std::function<void(const Value &)> let;
};

// Getter and setter are overloads of one name, so each row passes the same &C::Name twice. With T
// named in the call, the two parameter types pick the right overload: T (*)() for the getter and
// void (*)(T) for the setter.
template <typename T>
Property property(const char *member, const char *key, const char *name, T byDefault, T other, const char *storedAs,
                  T (*get)(), void (*let)(T))
{
    return {member, key, name, Value(byDefault), Value(other), storedAs,
            [get] { return Value(get()); }, [let](const Value &v) { let(std::get<T>(v)); }};
}

// Text needs its own builder because its setters take a const QString &, which does not match void
// (*)(T). The other value doubles as the stored text, since strings are expected in the store
// unchanged.
Property textProperty(const char *member, const char *key, const char *name, const char *byDefault,
                      const char *other, QString (*get)(), void (*let)(const QString &))
{
    return {member, key, name, Value(QString::fromUtf8(byDefault)), Value(QString::fromUtf8(other)), other,
            [get] { return Value(get()); }, [let](const Value &v) { let(std::get<QString>(v)); }};
}

std::vector<Property> readWriteProperties()
{
    using C = ConfigClass;
    // Each row writes something other than its default, so a setter that did nothing would fail: a
    // default of true is paired with false and "0". The backup folder is given with its closing
    // slash because the getter returns one in any case.
    return {
        property<bool>("AlwaysUpCase", "MAIN\\QENOptions", "AlwaysUpCase", false, true, "1", &C::AlwaysUpCase,
                       &C::AlwaysUpCase),
        property<bool>("GdstanOuterRenewOnStart", "Внешние справочники\\gd_stan.dbf", "Включен", false, true, "1",
                       &C::GdstanOuterRenewOnStart, &C::GdstanOuterRenewOnStart),
        textProperty("GdstanOuterPath", "Внешние справочники\\gd_stan.dbf", "Файл", "", "/srv/gd_stan.dbf",
                     &C::GdstanOuterPath, &C::GdstanOuterPath),
        textProperty("GdstanOuterCrc", "Внешние справочники\\gd_stan.dbf", "CRC", "", "A1B2", &C::GdstanOuterCrc,
                     &C::GdstanOuterCrc),
        property<qint32>("TrainDocId", "MAIN\\TRAINDOCVAGONS", "Ид. передаточной ведомости", 0, 4711, "4711",
                         &C::TrainDocId, &C::TrainDocId),
        property<qint32>("TrainVagonId", "MAIN\\TRAINDOCVAGONS", "Ид. вагона", 0, -5, "-5", &C::TrainVagonId,
                         &C::TrainVagonId),
        property<bool>("AddStationInfoAfterAddr", "MAIN\\TRAINDECL\\DeclCreating", "Добавлять станцию после адреса",
                       true, false, "0", &C::AddStationInfoAfterAddr, &C::AddStationInfoAfterAddr),
        property<bool>("AddCountryInfoBeforeName", "MAIN\\TRAINDECL\\DeclCreating",
                       "Добавлять страну перед названием", true, false, "0", &C::AddCountryInfoBeforeName,
                       &C::AddCountryInfoBeforeName),
        property<bool>("InvoiceNumToTdecl44", "MAIN\\TRAINDECL\\DeclCreating", "Номер инвойса в графу 44", true,
                       false, "0", &C::InvoiceNumToTdecl44, &C::InvoiceNumToTdecl44),
        property<bool>("SmgsPackageName", "MAIN\\TRAINDECL\\DeclCreating", "Упаковка из СМГС", true, false, "0",
                       &C::SmgsPackageName, &C::SmgsPackageName),
        property<bool>("PrintVinIn44", "MAIN\\ПЕЧАТЬ", "Печатать VIN в графе 44", false, true, "1",
                       &C::PrintVinIn44, &C::PrintVinIn44),
        property<bool>("ModeAskResultFileTitle", "MAIN\\АРМТИ", "ModeAskResultFileTitle", false, true, "1",
                       &C::ModeAskResultFileTitle, &C::ModeAskResultFileTitle),
        property<bool>("CustomsXml", "MAIN\\АРМТИ", "Таможенный XML", true, false, "0", &C::CustomsXml,
                       &C::CustomsXml),
        property<bool>("EdStartOnStartup", "MAIN", "EdStartOnStartup", false, true, "1", &C::EdStartOnStartup,
                       &C::EdStartOnStartup),
        textProperty("ReservHomeDirectory", "MAIN\\Резервные копии", "Каталог для QEN.MDB", "", "/srv/backup/",
                     &C::ReservHomeDirectory, &C::ReservHomeDirectory),
        property<bool>("DeclG312DisableExtTextBox", "ExtTextBox\\DeclXX\\G312", "Disable", false, true, "1",
                       &C::DeclG312DisableExtTextBox, &C::DeclG312DisableExtTextBox),
    };
}

// Both sides of a comparison pass through here and are compared as text. The last line assumes
// that only QString is left, so a further type in Value needs its own branch or std::get will
// throw.
QString shown(const Value &value)
{
    if (const bool *b = std::get_if<bool>(&value))
        return *b ? QStringLiteral("true") : QStringLiteral("false");
    if (const qint32 *n = std::get_if<qint32>(&value))
        return QString::number(*n);
    return std::get<QString>(value);
}

} // namespace

TEST_F(ConfigClassTest, EveryReadWritePropertyIsStoredUnderItsNameAndReadBackFromTheFile)
{
    // This default depends on the data folder, which is known only at run time, so the table
    // leaves it empty and it is put in here.
    const QString backupDefault = AppFolders::dataDir() + QStringLiteral("/BACKUP/");
    for (const Property &p : readWriteProperties()) {
        SCOPED_TRACE(p.member);
        const Value byDefault = QString::fromUtf8(p.member) == QLatin1String("ReservHomeDirectory")
            ? Value(backupDefault) : p.byDefault;
        EXPECT_EQ(shown(p.get()), shown(byDefault)) << "default on a fresh store";
        // The default has to be read before this write, and the reload has to come before the
        // checks, so that they see what reached the file and not what is still in memory.
        p.let(p.other);
        reloadFromFile();
        EXPECT_EQ(stored(QString::fromUtf8(p.key), QString::fromUtf8(p.name)), QString::fromUtf8(p.storedAs));
        EXPECT_EQ(shown(p.get()), shown(p.other));
    }
    // Reading and writing these properties must not bring up a message.
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(ConfigClassTest, ReadOnlyPropertiesGiveTheirDefaultsAndTheStoredValues)
{
    struct Case
    {
        const char *member;
        // Selects where the value is written: under vrkKey when true, under key when false. A row
        // with the wrong flag would read its default again instead of the stored text.
        bool vrk;
        const char *key;
        const char *name;
        // Returns text, so that bool and number getters fit into one column.
        std::function<QString()> get;
        const char *byDefault;
        const char *storedText;
        const char *expected;
    };
    // Both helpers capture the function pointer by value, so the returned lambda stays valid after
    // the helper has returned.
    auto b = [](bool (*f)()) { return [f] { return f() ? QStringLiteral("true") : QStringLiteral("false"); }; };
    auto n = [](qint16 (*f)()) { return [f] { return QString::number(f()); }; };
    using C = ConfigClass;
    // The rows show how stored text is understood: "1", "-1", "Yes" and "ДА" count as true, "0"
    // and "нет" as false. 70000 is above 32767, the largest qint16, and gives the default 1000
    // rather than the wrapped 4464. "12 кг" yields its leading number 12, and a text without a
    // number yields 0.
    const Case cases[] = {
        {"IsAutoAddingCurrency", false, "MAIN\\ВАЛЮТА", "Сразу в архив", b(&C::IsAutoAddingCurrency), "true", "0",
         "false"},
        {"IsValDateFromName", false, "MAIN\\ВАЛЮТА", "Дата по имени файла", b(&C::IsValDateFromName), "true", "нет",
         "false"},
        {"isReadValuta", false, "MAIN\\ВАЛЮТА", "Читать валюту при включении", b(&C::isReadValuta), "false", "ДА",
         "true"},
        {"SWRound46", true, "MAIN\\CONFIG", "Округлять статистичесткую стоимость", b(&C::SWRound46), "true", "0",
         "false"},
        {"AskAboutEnginePower", true, "MAIN\\PAYMENT", "AskAboutEnginePower", b(&C::AskAboutEnginePower), "false",
         "-1", "true"},
        {"EnginePowerIn", true, "MAIN\\PAYMENT", "EnginePowerIn", b(&C::EnginePowerIn), "false", "Yes", "true"},
        {"IsNetBase", true, "MAIN\\СЕТЬ", "База в сети", b(&C::IsNetBase), "false", "1", "true"},
        {"FreeLocksInterval", true, "MAIN\\СЕТЬ", "Интервал между попытками снять блокировку",
         n(&C::FreeLocksInterval), "1000", "250", "250"},
        {"FreeLocksInterval beyond 16 bits", true, "MAIN\\СЕТЬ", "Интервал между попытками снять блокировку",
         n(&C::FreeLocksInterval), "1000", "70000", "1000"},
        {"WeightDopEdId", true, "MAIN\\PAYMENT", "Признак доп единиц", n(&C::WeightDopEdId), "0", "12 кг", "12"},
        {"WeightDopEdId no number", true, "MAIN\\PAYMENT", "Признак доп единиц", n(&C::WeightDopEdId), "0", "кг",
         "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.member);
        // Two rows each share FreeLocksInterval and WeightDopEdId, so every row has to start from
        // an empty store. A 250 left behind would fail the check for the default 1000 in the next
        // row.
        RegistryStore::instance().reload();
        QFile::remove(RegistryStore::instance().userFilePath());
        EXPECT_EQ(c.get(), QString::fromUtf8(c.byDefault));
        const QString sub = QString::fromUtf8(c.key);
        Registry().PutString(HKEY_CURRENT_USER, c.vrk ? vrkKey(sub) : key(sub), QString::fromUtf8(c.name),
                             QString::fromUtf8(c.storedText));
        EXPECT_EQ(c.get(), QString::fromUtf8(c.expected));
    }
}

// IsNetBase reads below vrkKey, as its row in the table above shows. The second put uses the very
// value name it looks for but the program's own key, which proves that the key decides and not
// just the name.
TEST_F(ConfigClassTest, NetworkBaseIsTheDeclarationProductsSettingNotTheProgramsOwn)
{
    put(QStringLiteral("MAIN\\СЕТЬ"), QStringLiteral("База ВТТ в сети"), QStringLiteral("1"));
    EXPECT_FALSE(ConfigClass::IsNetBase());
    put(QStringLiteral("MAIN\\СЕТЬ"), QStringLiteral("База в сети"), QStringLiteral("1"));
    EXPECT_FALSE(ConfigClass::IsNetBase());
}

TEST_F(ConfigClassTest, RoubleCodesAreCheckedAndWrittenBack)
{
    struct Case
    {
        const char *storedText; // nullptr: missing
        const char *expected;
    };
    // 810 and 643 are kept, while a missing value, an empty text, 978 and the incomplete 81 all
    // become 643.
    const Case cases[] = {{nullptr, "643"}, {"810", "810"}, {"643", "643"}, {"978", "643"},
                          {"", "643"},      {"81", "643"},  {"43,8", "43,8"}};
    for (const char *ansi : {"RUB", "RUB2"}) {
        const QString name = QString::fromLatin1(ansi);
        for (const Case &c : cases) {
            SCOPED_TRACE((name + QStringLiteral(" ") + QString::fromUtf8(c.storedText ? c.storedText : "<missing>")).toStdString());
            // Starts each case without the value, so the nullptr row does not depend on its place
            // in the table or on a code written back earlier.
            Registry().DeleteValue(HKEY_CURRENT_USER, key(QStringLiteral("MAIN\\ВАЛЮТА")), name);
            if (c.storedText)
                put(QStringLiteral("MAIN\\ВАЛЮТА"), name, QString::fromUtf8(c.storedText));
            const QString code = name == QLatin1String("RUB") ? ConfigClass::sRubCode1() : ConfigClass::sRubCode2();
            EXPECT_EQ(code, QString::fromUtf8(c.expected));
            // Has to follow the getter call, because it is the getter that writes the corrected
            // code: a stored "978" has turned into "643" by now.
            EXPECT_EQ(stored(QStringLiteral("MAIN\\ВАЛЮТА"), name), QString::fromUtf8(c.expected));
        }
    }
}

TEST_F(ConfigClassTest, ConstantsAndTheFormOf2011AreFixedWhateverIsStored)
{
    // The getter must give true although "0" is stored, and still do so after the setter was
    // called with false.
    put(QStringLiteral("MAIN"), QStringLiteral("CU2011"), QStringLiteral("0"));
    EXPECT_TRUE(ConfigClass::CU2011());
    ConfigClass::CU2011(false);
    EXPECT_EQ(stored(QStringLiteral("MAIN"), QStringLiteral("CU2011")), QStringLiteral("0"));
    EXPECT_TRUE(ConfigClass::CU2011());
    EXPECT_FALSE(ConfigClass::IsPK915());
    for (const QString &text : {ConfigClass::sOGRN(), ConfigClass::sBrokerRegN(), ConfigClass::sBrokerRegD(),
                                ConfigClass::sBrokerKPP(), ConfigClass::sBrokerCode(), ConfigClass::sBrokerDate()})
        EXPECT_TRUE(text.isEmpty());
}

TEST_F(ConfigClassTest, BackupFolderFromAnEarlierInstallationGetsForwardSlashes)
{
    // Reading turns the backslashes round and adds the closing slash that the stored text lacks.
    put(QStringLiteral("MAIN\\Резервные копии"), QStringLiteral("Каталог для QEN.MDB"), QStringLiteral("c:\\qen\\bak"));
    EXPECT_EQ(ConfigClass::ReservHomeDirectory(), QStringLiteral("c:/qen/bak/"));
}

TEST_F(ConfigClassTest, MissingViewKeyGivesTheScaleDefaultAndTheBuiltInPalette)
{
    // Without this leftover value the test could not tell a read that assigns the default from one
    // that leaves the variable alone.
    ConfigClass::UserScale = 7;
    ConfigClass::ReadInterfaceConfig();
    EXPECT_EQ(ConfigClass::UserScale, ConfigClass::UserScaleDefault());
    EXPECT_FALSE(ConfigClass::isUsersColors);
    EXPECT_EQ(ConfigClass::UsersColors, ConfigClass::BuiltInColors);
    // Two entries are also compared with literal numbers, because the comparison with
    // BuiltInColors cannot notice a mistaken edit of that table itself.
    EXPECT_EQ(ConfigClass::UsersColors[1], qint32(0x80000008));
    EXPECT_EQ(ConfigClass::UsersColors[9], 0x008080FF);
}

TEST_F(ConfigClassTest, ScaleOutsideItsRangeIsReplacedByTheDefault)
{
    // The accepted range runs from -2 to 10 with both ends included, so -3 and 11 are the nearest
    // values that must be refused.
    const struct
    {
        qint32 stored;
        qint32 expected;
    } cases[] = {{-2, -2}, {10, 10}, {3, 3}, {11, ConfigClass::UserScaleDefault()},
                 {-3, ConfigClass::UserScaleDefault()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        Registry().PutNumber(HKEY_CURRENT_USER, key(QStringLiteral("MAIN\\VIEW")), QStringLiteral("Scale"), c.stored);
        // 99 lies outside the range and matches none of the accepted values, so a read that
        // assigned nothing would show.
        ConfigClass::UserScale = 99;
        ConfigClass::ReadInterfaceConfig();
        EXPECT_EQ(ConfigClass::UserScale, c.expected);
    }
}

TEST_F(ConfigClassTest, PaletteAndScaleRoundTripThroughTheStoreFile)
{
    ConfigClass::isUsersColors = true;
    // Gives each entry its own colour so that mixed-up entries show. Index 10 gets 256 * 11 =
    // 2816, the text expected for ColorLabels below.
    for (int i = 0; i < ConfigClass::kColorCount; ++i)
        ConfigClass::SetUserColor(i, 0x000100 * (i + 1));
    ConfigClass::SetUserColor(1, qint32(0x80000008));
    ConfigClass::SetUserColor(11, 5);  // outside the palette: ignored
    ConfigClass::SetUserColor(-1, 5);
    ConfigClass::UserScale = -2;
    // A copy, so setDefaultColors below does not change what the result is compared with.
    const ConfigClass::Palette saved = ConfigClass::UsersColors;
    ConfigClass::SaveInterfaceConfig();

    reloadFromFile();
    // With the top bit set, 0x80000008 is negative as a qint32: -2147483648 + 8 = -2147483640. It
    // has to survive the store with its sign.
    EXPECT_EQ(stored(QStringLiteral("MAIN\\VIEW"), QStringLiteral("ColorACFore")), QStringLiteral("-2147483640"));
    EXPECT_EQ(stored(QStringLiteral("MAIN\\VIEW"), QStringLiteral("ColorLabels")), QStringLiteral("2816"));
    EXPECT_EQ(stored(QStringLiteral("MAIN\\VIEW"), QStringLiteral("UsersColors")), QStringLiteral("1"));
    EXPECT_EQ(Registry().GetValueType(HKEY_CURRENT_USER, key(QStringLiteral("MAIN\\VIEW")), QStringLiteral("Scale")),
              qint32(REG_DWORD));

    // Overwrites the static variables after saving. Otherwise the checks would pass on values that
    // had simply stayed in memory.
    ConfigClass::isUsersColors = false;
    ConfigClass::setDefaultColors();
    ConfigClass::UserScale = 0;
    ConfigClass::ReadInterfaceConfig();
    EXPECT_TRUE(ConfigClass::isUsersColors);
    EXPECT_EQ(ConfigClass::UsersColors, saved);
    EXPECT_EQ(ConfigClass::UserScale, -2);
}
