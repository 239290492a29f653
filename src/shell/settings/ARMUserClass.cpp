/*
 * Keeps the user's and the banks' details in step between registry values, the fields of one
 * object and the edit boxes of a form. The table kItems drives all of it: each row ties a key and
 * value name to a field and a box number, with -1 for no box. ReadUserConfig must run before
 * SaveUserConfig will write anything. SaveTextBoxes compares boxes and fields, asks, copies and
 * then saves.
 */
#include "shell/settings/ARMUserClass.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"

#include <QLineEdit>

namespace {

constexpr int kBoxCount = 17;

QString keyPath(const char *key)
{
    return mdlRegistry::GetProgramKeyPath(QString::fromUtf8(key));
}

// A form or box that is not there, reported as the failure of its step.
void reportMissingObject()
{
    PendingError::set(91, QStringLiteral("Не задана переменная объекта или переменная блока With"));
    ErrorHandle::ShowPendingError();
}

} // namespace

// In the order the values are read and written.
const ARMUserClass::Item ARMUserClass::kItems[] = {
    {"MAIN\\USER", "ИНН", &ARMUserClass::sINN, 3},
    {"MAIN\\USER", "ОКПО", &ARMUserClass::sOKPO, 2},
    {"MAIN\\USER", "Фирма", &ARMUserClass::sFirm, 4},
    {"MAIN\\USER", "Адрес", &ARMUserClass::sAdress, 5},
    {"MAIN\\USER", "Код", &ARMUserClass::sCode, 0},
    {"MAIN\\USER", "СОАТО", &ARMUserClass::sSOATO, 1},
    {"MAIN\\USER", "Лицензия", &ARMUserClass::sBrokerCode, 6},
    {"MAIN\\USER", "Дата Лицензии", &ARMUserClass::sBrokerDate, 7},
    {"MAIN\\USER", "Пользователь", &ARMUserClass::sUserName, -1},
    {"MAIN\\USER", "Фамилия Декларанта", &ARMUserClass::sPlace, 8},
    {"MAIN\\RUB", "ОКПО", &ARMUserClass::sRBankOKPO, 9},
    {"MAIN\\RUB", "Банк", &ARMUserClass::sRBankName, 11},
    {"MAIN\\RUB", "Адрес", &ARMUserClass::sRBankAdress, 12},
    {"MAIN\\RUB", "Счет", &ARMUserClass::sRAccount, 10},
    {"MAIN\\CURRENCY", "ОКПО", &ARMUserClass::sVBankOKPO, 13},
    {"MAIN\\CURRENCY", "Банк", &ARMUserClass::sVBankName, 15},
    {"MAIN\\CURRENCY", "Адрес", &ARMUserClass::sVBankAdress, 16},
    {"MAIN\\CURRENCY", "Счет", &ARMUserClass::sVAccount, 14},
};

ARMUserClass::~ARMUserClass()
{
    // Saving here still depends on an earlier ReadUserConfig, as SaveUserConfig checks for it.
    if (m_saveOnDestroy)
        SaveUserConfig();
}

void ARMUserClass::ReadUserConfig()
{
    // Set before any key is opened, so a first run without stored keys may still save.
    m_loaded = true;
    clsRegistry &registry = Registry();
    const char *openKey = nullptr;
    bool opened = false;
    for (const Item &item : kItems) {
        // Rows of one key stand together in the table, so the key is opened once per group: three
        // times for the 18 rows. A row placed elsewhere would only cost another opening.
        if (!openKey || qstrcmp(openKey, item.key) != 0) {
            openKey = item.key;
            opened = registry.OpenCurrentKey(HKEY_CURRENT_USER, keyPath(item.key), false);
        }
        // When a key cannot be opened, its fields keep the values they had.
        if (opened)
            this->*item.field = registry.GetCurrentValueAsString(QString::fromUtf8(item.value), QString());
    }
    registry.CloseCurrentKey();
}

void ARMUserClass::SaveUserConfig()
{
    // Without this check, an object that was never read would overwrite the stored details with
    // empty texts.
    if (!m_loaded)
        return;
    clsRegistry &registry = Registry();
    // The batch lives to the end of the method and so spans the writes to all three keys.
    RegistryStore::Batch batch;
    const char *openKey = nullptr;
    bool opened = false;
    for (const Item &item : kItems) {
        if (!openKey || qstrcmp(openKey, item.key) != 0) {
            openKey = item.key;
            opened = registry.CreateCurrentKey(HKEY_CURRENT_USER, keyPath(item.key));
        }
        if (opened)
            registry.PutCurrentString(QString::fromUtf8(item.value), this->*item.field);
    }
    registry.CloseCurrentKey();
}

QLineEdit *ARMUserClass::box(int index) const
{
    // Boxes are found by object name, such as "UserInfo_3" for the ИНН row; renaming one on the
    // form breaks the link.
    return m_form ? m_form->findChild<QLineEdit *>(QStringLiteral("UserInfo_%1").arg(index)) : nullptr;
}

void ARMUserClass::LoadTextBoxes()
{
    if (!m_form)
        return reportMissingObject();
    for (const Item &item : kItems) {
        if (item.box < 0)
            continue;
        // A missing box is reported and the remaining ones are still filled.
        if (QLineEdit *edit = box(item.box))
            edit->setText(this->*item.field);
        else
            reportMissingObject();
    }
}

bool ARMUserClass::BoxesDiffer() const
{
    bool differ = false;
    for (const Item &item : kItems) {
        if (item.box < 0)
            continue;
        const QLineEdit *edit = box(item.box);
        // One missing box makes the whole answer false, so SaveTextBoxes stops before it copies
        // anything.
        if (!edit) {
            reportMissingObject();
            return false;
        }
        // The loop goes on after the first difference, so each box is known to exist when true is
        // returned.
        differ = differ || edit->text() != this->*item.field;
    }
    return differ;
}

void ARMUserClass::SaveTextBoxes()
{
    if (!BoxesDiffer())
        return;
    if (MsgBox(QStringLiteral("Сохранить новые реквизиты пользователя ?"), MessageSeam::YesNo | MessageSeam::Question)
        != MessageSeam::Yes)
        return;
    for (const Item &item : kItems)
        if (item.box >= 0)
            this->*item.field = box(item.box)->text();
    SaveUserConfig();
}

ARMUserClass &ARMUser()
{
    // The settings store is made first so that it is still there when the
    // instance writes its fields at the end of the run.
    static ARMUserClass instance;
    // Repeated on each call, so a different setting lasts only until the next call of ARMUser.
    instance.setSaveOnDestroy(false);
    return instance;
}
