/*
 * Reads and writes the program's options in the registry, one value a call, and keeps the
 * interface palette and scale in memory. A property goes through the small helpers below, which
 * build the full key path and pass the default along with the request. Palette and scale travel as
 * a block instead: ReadInterfaceConfig fills the fields from MAIN\VIEW and SaveInterfaceConfig
 * stores them, so a change made in between lives in memory until that save. Both keep a current
 * key open in the registry object while they work, and a successful open has to be followed by the
 * close.
 */
#include "shell/settings/ConfigClass.h"

#include "foundation/ui/FormOptions.h"

#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/zavUtilitiesPaths.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <limits>

// The position is the link to the palette: entry i names the value that holds UsersColors[i].
// Reordering the names without BuiltInColors would hand stored colours to the wrong elements.
const std::array<const char *, ConfigClass::kColorCount> ConfigClass::ColorValueNames = {
    "ColorACBack", "ColorACFore", "ColorICBack", "ColorICFore", "ColorSCBack", "ColorSCFore",
    "ColorS1CBack", "ColorS1CFore", "ColorWBack", "ColorLines", "ColorLabels",
};

namespace {

const char *const kOptions = "MAIN\\QENOptions";
const char *const kCurrency = "MAIN\\ВАЛЮТА";
const char *const kView = "MAIN\\VIEW";
const char *const kGdstan = "Внешние справочники\\gd_stan.dbf";
const char *const kTrainDoc = "MAIN\\TRAINDOCVAGONS";
const char *const kDeclCreating = "MAIN\\TRAINDECL\\DeclCreating";
const char *const kPrint = "MAIN\\ПЕЧАТЬ";
const char *const kArmTi = "MAIN\\АРМТИ";
const char *const kMain = "MAIN";
const char *const kBackups = "MAIN\\Резервные копии";
const char *const kG312 = "ExtTextBox\\DeclXX\\G312";
const char *const kVrkPayment = "MAIN\\PAYMENT";
const char *const kVrkConfig = "MAIN\\CONFIG";
const char *const kVrkNetwork = "MAIN\\СЕТЬ";

// Key and value names are narrow literals with Cyrillic letters in them, so they must be decoded
// as UTF-8; a Latin-1 conversion would address other keys.
QString u(const char *text) { return QString::fromUtf8(text); }
QString own(const char *key) { return mdlRegistry::GetProgramKeyPath(u(key)); }
// The same short key under the VRK root instead of the program's own.
QString vrk(const char *key) { return mdlRegistry::GetProgramKeyPath(u(key), QStringLiteral("VRK")); }

// The read helpers take a finished path, from own or vrk, because getters use both roots.
bool readBoolean(const QString &key, const char *name, bool byDefault)
{
    return Registry().GetValueAsBoolean(HKEY_CURRENT_USER, key, u(name), byDefault);
}

QString readText(const QString &key, const char *name, const QString &byDefault)
{
    return Registry().GetValueAsString(HKEY_CURRENT_USER, key, u(name), byDefault);
}

qint32 readNumber(const QString &key, const char *name, qint32 byDefault)
{
    return Registry().GetValueAsNumber(HKEY_CURRENT_USER, key, u(name), byDefault);
}

// The write helpers take the short key and apply own themselves, so a setter built on them cannot
// reach the VRK settings.
void writeBoolean(const char *key, const char *name, bool value)
{
    Registry().PutBoolean(HKEY_CURRENT_USER, own(key), u(name), value);
}

void writeText(const char *key, const char *name, const QString &value)
{
    Registry().PutString(HKEY_CURRENT_USER, own(key), u(name), value);
}

void writeNumber(const char *key, const char *name, qint32 value)
{
    Registry().PutNumber(HKEY_CURRENT_USER, own(key), u(name), value);
}

// A rouble code survives only when it is part of "643,810" and 3 characters
// or longer; the checked code is stored again.
QString checkedRubCode(const char *name)
{
    QString code = readText(own(kCurrency), name, QStringLiteral("643"));
    // The length test also stops an empty code, which contains would accept. "978" is not part of
    // the list and "81" is too short, so both become "643"; "810" stays.
    if (code.size() < 3 || !QStringLiteral("643,810").contains(code))
        code = QStringLiteral("643");
    // The write happens on each call, even when the code was good, so reading a rouble code also
    // creates the value when it was missing.
    writeText(kCurrency, name, code);
    return code;
}

// The leading number of a text, as a 16-bit value; byDefault when there is
// none or it does not fit.
qint16 shortOf(const QString &text, qint16 byDefault)
{
    // Leading blanks and a sign are allowed and whatever follows the digits is ignored: " 12 kg"
    // gives 12 and "1.7" gives 1, while "kg 12" has no match.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = leading.match(text);
    bool ok = false;
    const qlonglong value = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
    // ok is false both without a match and when the digits overflow 64 bits. The range test then
    // catches the rest: "40000" converts well but exceeds 32767, so the default is returned
    // instead of a wrapped negative number.
    if (!ok || value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return byDefault;
    return qint16(value);
}

qint16 shortOf(qint32 value, qint16 byDefault)
{
    // An unfit number is replaced, not clamped: 40000 with a default of 1000 gives 1000, not
    // 32767.
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return byDefault;
    return qint16(value);
}

} // namespace

// ---- In memory: palette and scale ----

int ConfigClass::UserScaleDefault()
{
    // Screens can be asked for only under a QGuiApplication. With a console application, or before
    // any application object exists, the cast gives null and the scale stays 0.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 0;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the width counts as 0, which falls through to scale 0. Qt gives the
    // geometry in device-independent pixels, so a 1920 pixel screen scaled to 150% counts as 1280
    // and gets 6.
    const int width = screen ? screen->geometry().width() : 0;
    // The widest limit must be tested first; 1600 also passes the two tests below.
    if (width >= 1600)
        return 10;
    if (width >= 1280)
        return 6;
    if (width >= 1024)
        return 4;
    return 0;
}

void ConfigClass::setDefaultColors()
{
    // Changes memory only: isUsersColors keeps its state, and the stored colours remain until
    // SaveInterfaceConfig runs.
    UsersColors = BuiltInColors;
}

void ConfigClass::SetUserColor(int Index, qint32 lColor)
{
    // An index outside 0 to 10 is ignored. The sign is tested before the cast, since -1 as size_t
    // would become a huge index.
    if (Index >= 0 && Index < kColorCount)
        UsersColors[size_t(Index)] = lColor;
}

void ConfigClass::ReadInterfaceConfig()
{
    clsRegistry &registry = Registry();
    // With no key to open, the scale is taken from the screen while the palette and its switch
    // keep what they hold in memory. Nothing was opened, so this path needs no close.
    if (!registry.OpenCurrentKey(HKEY_CURRENT_USER, own(kView))) {
        UserScale = UserScaleDefault();
        return;
    }
    isUsersColors = registry.GetCurrentValueAsBoolean(QStringLiteral("UsersColors"), isUsersColors);
    // The default for each colour is its present value, so a missing one leaves that entry
    // unchanged. To fall back to the built-in palette on a repeated read, setDefaultColors has to
    // be called first.
    for (int i = 0; i < kColorCount; ++i)
        UsersColors[size_t(i)] = registry.GetCurrentValueAsNumber(u(ColorValueNames[size_t(i)]), UsersColors[size_t(i)]);
    const int byDefault = UserScaleDefault();
    // UserScale is a reference to gUserScale, so this assignment changes the global at once.
    UserScale = registry.GetCurrentValueAsNumber(QStringLiteral("Scale"), byDefault);
    // A stored scale outside -2 to 10 is replaced by the screen's default, not clamped: 12 on a
    // 1280 pixel wide screen gives 6.
    if (UserScale < USER_SCALE_MIN || UserScale > USER_SCALE_MAX)
        UserScale = byDefault;
    registry.CloseCurrentKey();
}

void ConfigClass::SaveInterfaceConfig()
{
    clsRegistry &registry = Registry();
    // If the key cannot be created nothing is written and the caller gets no sign of it; the
    // values in memory stay in force.
    if (!registry.CreateCurrentKey(HKEY_CURRENT_USER, own(kView)))
        return;
    registry.PutCurrentBoolean(QStringLiteral("UsersColors"), isUsersColors);
    // Colours go as the decimal text of the signed value: 0x80000008 is "-2147483640".
    for (int i = 0; i < kColorCount; ++i)
        registry.PutCurrentString(u(ColorValueNames[size_t(i)]), QString::number(UsersColors[size_t(i)]));
    // The scale is stored as it stands, without a range check; ReadInterfaceConfig does that check
    // on the way back.
    registry.PutCurrentNumber(QStringLiteral("Scale"), UserScale);
    registry.CloseCurrentKey();
}

// ---- One value a call ----

bool ConfigClass::AlwaysUpCase() { return readBoolean(own(kOptions), "AlwaysUpCase", false); }
void ConfigClass::AlwaysUpCase(bool value)
{
    writeBoolean(kOptions, "AlwaysUpCase", value);
    // The getter reads the registry while gAlwaysUpCase is a copy in memory, so both must be set
    // here to agree within the running program.
    gAlwaysUpCase = value;
}

bool ConfigClass::DestinationIsCustomsHouse() { return readBoolean(own(kOptions), "Орган назначения таможня", true); }
void ConfigClass::DestinationIsCustomsHouse(bool value) { writeBoolean(kOptions, "Орган назначения таможня", value); }

bool ConfigClass::IsAutoAddingCurrency() { return readBoolean(own(kCurrency), "Сразу в архив", true); }
bool ConfigClass::IsValDateFromName() { return readBoolean(own(kCurrency), "Дата по имени файла", true); }
bool ConfigClass::isReadValuta() { return readBoolean(own(kCurrency), "Читать валюту при включении", false); }
QString ConfigClass::sRubCode1() { return checkedRubCode("RUB"); }
QString ConfigClass::sRubCode2() { return checkedRubCode("RUB2"); }

qint16 ConfigClass::WeightDopEdId()
{
    // The value is read as text and cut to its leading number, so "2 - note" gives 2 and a text
    // without one gives 0.
    return shortOf(readText(vrk(kVrkPayment), "Признак доп единиц", QStringLiteral("0")), 0);
}

bool ConfigClass::SWRound46()
{
    // The value name must stay letter for letter as it is: another spelling would address another
    // value, and the getter would answer true whatever the user had stored.
    return readBoolean(vrk(kVrkConfig), "Округлять статистичесткую стоимость", true);
}

bool ConfigClass::AskAboutEnginePower() { return readBoolean(vrk(kVrkPayment), "AskAboutEnginePower", false); }
bool ConfigClass::EnginePowerIn() { return readBoolean(vrk(kVrkPayment), "EnginePowerIn", false); }
bool ConfigClass::IsNetBase() { return readBoolean(vrk(kVrkNetwork), "База в сети", false); }

qint16 ConfigClass::FreeLocksInterval()
{
    // The stored number is 32 bits wide and the result 16, so an interval above 32767 falls back
    // to 1000.
    return shortOf(readNumber(vrk(kVrkNetwork), "Интервал между попытками снять блокировку", 1000), 1000);
}

bool ConfigClass::GdstanOuterRenewOnStart() { return readBoolean(own(kGdstan), "Включен", false); }
void ConfigClass::GdstanOuterRenewOnStart(bool value) { writeBoolean(kGdstan, "Включен", value); }
QString ConfigClass::GdstanOuterPath() { return readText(own(kGdstan), "Файл", QString()); }
void ConfigClass::GdstanOuterPath(const QString &value) { writeText(kGdstan, "Файл", value); }
QString ConfigClass::GdstanOuterCrc() { return readText(own(kGdstan), "CRC", QString()); }
void ConfigClass::GdstanOuterCrc(const QString &value) { writeText(kGdstan, "CRC", value); }

qint32 ConfigClass::TrainDocId() { return readNumber(own(kTrainDoc), "Ид. передаточной ведомости", 0); }
void ConfigClass::TrainDocId(qint32 value) { writeNumber(kTrainDoc, "Ид. передаточной ведомости", value); }
qint32 ConfigClass::TrainVagonId() { return readNumber(own(kTrainDoc), "Ид. вагона", 0); }
void ConfigClass::TrainVagonId(qint32 value) { writeNumber(kTrainDoc, "Ид. вагона", value); }

bool ConfigClass::AddStationInfoAfterAddr()
{
    return readBoolean(own(kDeclCreating), "Добавлять станцию после адреса", true);
}
void ConfigClass::AddStationInfoAfterAddr(bool value)
{
    writeBoolean(kDeclCreating, "Добавлять станцию после адреса", value);
}
bool ConfigClass::AddCountryInfoBeforeName()
{
    return readBoolean(own(kDeclCreating), "Добавлять страну перед названием", true);
}
void ConfigClass::AddCountryInfoBeforeName(bool value)
{
    writeBoolean(kDeclCreating, "Добавлять страну перед названием", value);
}
bool ConfigClass::InvoiceNumToTdecl44() { return readBoolean(own(kDeclCreating), "Номер инвойса в графу 44", true); }
void ConfigClass::InvoiceNumToTdecl44(bool value) { writeBoolean(kDeclCreating, "Номер инвойса в графу 44", value); }
bool ConfigClass::SmgsPackageName() { return readBoolean(own(kDeclCreating), "Упаковка из СМГС", true); }
void ConfigClass::SmgsPackageName(bool value) { writeBoolean(kDeclCreating, "Упаковка из СМГС", value); }

bool ConfigClass::PrintVinIn44() { return readBoolean(own(kPrint), "Печатать VIN в графе 44", false); }
void ConfigClass::PrintVinIn44(bool value) { writeBoolean(kPrint, "Печатать VIN в графе 44", value); }
bool ConfigClass::ModeAskResultFileTitle() { return readBoolean(own(kArmTi), "ModeAskResultFileTitle", false); }
void ConfigClass::ModeAskResultFileTitle(bool value) { writeBoolean(kArmTi, "ModeAskResultFileTitle", value); }
bool ConfigClass::CustomsXml() { return readBoolean(own(kArmTi), "Таможенный XML", true); }
void ConfigClass::CustomsXml(bool value) { writeBoolean(kArmTi, "Таможенный XML", value); }
void ConfigClass::CU2011(bool value) { writeBoolean(kMain, "CU2011", value); }
bool ConfigClass::EdStartOnStartup() { return readBoolean(own(kMain), "EdStartOnStartup", false); }
void ConfigClass::EdStartOnStartup(bool value) { writeBoolean(kMain, "EdStartOnStartup", value); }

QString ConfigClass::ReservHomeDirectory()
{
    // The default is worked out afresh on each call and not stored, so it follows the data folder
    // until a folder is set.
    const QString byDefault = zavUtilities::EnsureTrailingBackslash(AppFolders::dataDir()) + QStringLiteral("BACKUP/");
    const QString folder = readText(own(kBackups), "Каталог для QEN.MDB", byDefault);
    // A folder from an earlier installation may be written with "\".
    return zavUtilities::EnsureTrailingBackslash(folder);
}

// The text is stored as given; the trailing separator is added by the getter.
void ConfigClass::ReservHomeDirectory(const QString &value) { writeText(kBackups, "Каталог для QEN.MDB", value); }
QString ConfigClass::LastBackupText() { return readText(own(kBackups), "Последнее резервирование QEN.MDB", QString()); }
void ConfigClass::LastBackupText(const QString &value) { writeText(kBackups, "Последнее резервирование QEN.MDB", value); }

bool ConfigClass::DeclG312DisableExtTextBox() { return readBoolean(own(kG312), "Disable", false); }
void ConfigClass::DeclG312DisableExtTextBox(bool value) { writeBoolean(kG312, "Disable", value); }
