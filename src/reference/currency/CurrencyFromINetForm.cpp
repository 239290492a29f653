/*
 * Downloads currency rates for a date and hands the file to mdlValuta, with a settings window that
 * may come first. LoadFile() reads the settings from the registry, lets the user change them
 * unless the window is switched off, and then runs DownloadRates(); Config() only shows the
 * window. The settings member links the steps: LoadSettings() fills it, ShowSettings() puts it
 * into the controls, ReadControls() takes it back and the download works from it alone. The
 * central bank is asked by query for a monthly and a daily file, while another server is searched
 * for a file named after the date.
 */
#include "reference/currency/CurrencyFromINetForm.h"

#include "reference/currency/mdlValuta.h"
#include "reference/currency/mdlValutaAdd.h"

#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/DirectorySettings.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/Clock.h"
#include "foundation/text/DateBoxFilter.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/FileDialogSeam.h"
#include "foundation/ui/mdlCalendar.h"
#include "foundation/ui/mdlInternetUtils.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// A server folder's listing: a name a line, some years of daily files at most.
const qint64 kMostListingSize = 8 * 1024 * 1024;

QString settingsKey()
{
    return mdlValutaAdd::CurrencyKey() + QStringLiteral("\\Загрузка из Интернет");
}

bool readBool(const char *name, bool fallback)
{
    return Registry().GetValueAsBoolean(HKEY_CURRENT_USER, settingsKey(), QString::fromUtf8(name), fallback);
}

void writeBool(const char *name, bool value)
{
    Registry().PutBoolean(HKEY_CURRENT_USER, settingsKey(), QString::fromUtf8(name), value);
}

QString withSlash(const QString &address)
{
    // Lets a file name or query be appended directly, whether or not the user typed the closing
    // slash.
    return address.endsWith(QLatin1Char('/')) ? address : address + QLatin1Char('/');
}

} // namespace

// A folder of this user only (mode 0700), for the downloads and the listing of one run;
// removed with everything in it when the window goes.
QString CurrencyFromINetForm::downloadFolder()
{
    // The folder is made on first use and again if it has disappeared since, so a form that
    // downloads nothing creates none. The X's are replaced by QTemporaryDir to make the name
    // unique.
    if (!m_temp || !m_temp->isValid() || !QFileInfo(m_temp->path()).isDir())
        m_temp = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zilmor-rates-XXXXXX"));
    // An empty string tells the caller that no folder could be made.
    return m_temp->isValid() ? m_temp->path() : QString();
}

QString CurrencyFromINetForm::CentralBankAddress()
{
    return QStringLiteral("https://www.cbr.ru/");
}

void CurrencyFromINetForm::setAnswerer(Answerer answerer)
{
    // Config() and LoadFile() pass their form to run() of this same Answerers type.
    DialogSeam::Answerers<CurrencyFromINetForm>::install(std::move(answerer));
}

CurrencyFromINetForm::CurrencyFromINetForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CurrencyFromINetForm"));
    setWindowTitle(QStringLiteral("Загрузка курсов валют из Интернет"));
    settings.RatesDate = Clock::today();
    buildControls();
}

CurrencyFromINetForm::~CurrencyFromINetForm() = default;

void CurrencyFromINetForm::buildControls()
{
    // The controls are created on the dialog and move into a group box when its layout takes them.
    // Radio buttons exclude each other among children of one parent, so without the boxes the six
    // would act as a single group.
    const auto radio = [this](const char *name, const QString &text) {
        auto *r = new QRadioButton(text, this);
        r->setObjectName(QLatin1String(name));
        return r;
    };
    const auto check = [this](const char *name, const QString &text) {
        auto *c = new QCheckBox(text, this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    auto *dateBox = new QGroupBox(QStringLiteral("Дата курсов:"), this);
    optDate_0 = radio("optDate_0", QStringLiteral("текущая"));
    optDate_1 = radio("optDate_1", QStringLiteral("другая"));
    tDate_0 = new QLineEdit(this);
    tDate_0->setObjectName(QStringLiteral("tDate_0"));
    tDate_0->setMaxLength(DateUtilities::DateTextLength);
    DateBoxFilter::install(tDate_0);
    tDate_0->installEventFilter(this); // after the date keys' filter, so it sees F4 first
    auto *dateLayout = new QHBoxLayout(dateBox);
    dateLayout->addWidget(optDate_0);
    dateLayout->addWidget(optDate_1);
    dateLayout->addWidget(tDate_0);
    chkCBAlwaysCheckMonthly = check("chkCBAlwaysCheckMonthly",
                                    QStringLiteral("Обеспечивать наличие курсов, устанавливаемых ежемесячно"));
    auto *serverBox = new QGroupBox(QStringLiteral("Сервер:"), this);
    optServer_0 = radio("optServer_0", QStringLiteral("ЦБ РФ"));
    optServer_1 = radio("optServer_1", QStringLiteral("другой"));
    txtRemoteServer = new QLineEdit(this);
    txtRemoteServer->setObjectName(QStringLiteral("txtRemoteServer"));
    auto *serverLayout = new QGridLayout(serverBox);
    serverLayout->addWidget(optServer_0, 0, 0);
    serverLayout->addWidget(optServer_1, 0, 1);
    serverLayout->addWidget(new QLabel(QStringLiteral("Адрес сервера:"), this), 1, 0);
    serverLayout->addWidget(txtRemoteServer, 1, 1);
    auto *formatBox = new QGroupBox(QStringLiteral("Формат имени файла:"), this);
    formatBox->setObjectName(QStringLiteral("frameFileNameFormat"));
    optFileNameFormat_0 = radio("optFileNameFormat_0", QStringLiteral("VALДДММ.TXT"));
    optFileNameFormat_1 = radio("optFileNameFormat_1", QStringLiteral("VAL-ГГ-ММ-ДД.TXT"));
    auto *formatLayout = new QHBoxLayout(formatBox);
    formatLayout->addWidget(optFileNameFormat_0);
    formatLayout->addWidget(optFileNameFormat_1);
    auto *saveBox = new QGroupBox(this);
    saveBox->setObjectName(QStringLiteral("frameSaveFile"));
    chkSaveFile = check("chkSaveFile", QStringLiteral("Сохранять файл в каталоге курсов валют"));
    lblDir = new QLabel(this);
    lblDir->setObjectName(QStringLiteral("lblDir"));
    cmdFind = new QPushButton(QStringLiteral("..."), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    auto *saveLayout = new QGridLayout(saveBox);
    saveLayout->addWidget(chkSaveFile, 0, 0, 1, 2);
    saveLayout->addWidget(lblDir, 1, 0);
    saveLayout->addWidget(cmdFind, 1, 1);
    chkDontShowBeforeLoading = check("chkDontShowBeforeLoading",
                                     QStringLiteral("Не показывать это окно перед загрузкой валют"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    for (QWidget *w : {static_cast<QWidget *>(dateBox), static_cast<QWidget *>(chkCBAlwaysCheckMonthly),
                       static_cast<QWidget *>(serverBox), static_cast<QWidget *>(formatBox),
                       static_cast<QWidget *>(saveBox), static_cast<QWidget *>(chkDontShowBeforeLoading)})
        layout->addWidget(w);
    layout->addLayout(buttons);

    // clicked is not emitted by setChecked(), so ShowSettings() does not set off serverChosen()
    // through the buttons and calls it itself.
    connect(optServer_0, &QRadioButton::clicked, this, [this] { serverChosen(true); });
    connect(optServer_1, &QRadioButton::clicked, this, [this] { serverChosen(false); });
    connect(tDate_0, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Any real text in the date box chooses the other date. Empty text and a bare mask do not,
        // so clearing the box leaves the choice as it is.
        if (!text.trimmed().isEmpty() && text != QLatin1String("  .  .    ") && text != QLatin1String(".."))
            optDate_1->setChecked(true);
    });
    connect(cmdFind, &QPushButton::clicked, this, [this] {
        const QString folder = FileDialogSeam::pickFolder(QStringLiteral("Каталог курсов валют"), gDosOlimDir);
        // An empty answer means that no folder was picked, and the present one stays.
        if (folder.isEmpty())
            return;
        lblDir->setText(folder);
        // The folder belongs to the whole program and is stored at once, apart from the settings
        // that OK saves; Cancel does not bring the former one back.
        gDosOlimDir = folder;
        Registry().PutString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\DIR")),
                             QStringLiteral("DosOlim"), folder);
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // ReadControls() has already told the user what is wrong; the window stays open for a
        // correction.
        if (!ReadControls())
            return;
        // LoadFile() looks at Confirmed after the window has closed, and downloads only when it is
        // true.
        Confirmed = true;
        SaveSettings();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Confirmed = false;
        reject();
    });
}

// The date box: normalised on entry, checked on leaving; F4 or a double click opens the calendar.
bool CurrencyFromINetForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != tDate_0)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_F4)
            break;
        // F4 ends here and does not reach the line edit; other keys go on to it.
        mdlCalendar::CalendarForControl(tDate_0);
        return true;
    case QEvent::MouseButtonDblClick:
        mdlCalendar::CalendarForControl(tDate_0);
        return true;
    case QEvent::FocusIn:
        // The event is passed on after this, since the line edit needs it to show its caret.
        DateUtilities::DateBoxLostFocus(tDate_0);
        break;
    case QEvent::FocusOut:
        // A box no longer on screen is not checked, so losing the focus because the window closes
        // does not start a validation.
        if (tDate_0->isVisible())
            DateUtilities::ValidateDateBox(tDate_0, QString());
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void CurrencyFromINetForm::serverChosen(bool centralBank)
{
    // The central bank has a fixed address and its files are asked for by query, so the name
    // format and the saving of files apply only to another server. The monthly rates are the
    // reverse case.
    for (QWidget *w : {static_cast<QWidget *>(optFileNameFormat_0), static_cast<QWidget *>(optFileNameFormat_1),
                       static_cast<QWidget *>(chkSaveFile), static_cast<QWidget *>(lblDir),
                       static_cast<QWidget *>(cmdFind)})
        w->setEnabled(!centralBank);
    // Whatever address stood here is replaced, so a caller with an address to show must set it
    // afterwards.
    txtRemoteServer->setText(centralBank ? CentralBankAddress() : QString());
    chkCBAlwaysCheckMonthly->setEnabled(centralBank);
}

void CurrencyFromINetForm::LoadSettings()
{
    // Each load starts from today, whatever date SaveSettings() stored last.
    settings.UseToday = true;
    settings.RatesDate = Clock::today();
    settings.CbServer = readBool("Сервер ЦБ", false);
    settings.EnsureMonthly = readBool("Обеспечивать наличие курсов, устанавливаемых ежемесячно", false);
    // Depends on CbServer, which must therefore be read before the address.
    const QString fallback = settings.CbServer ? CentralBankAddress() : QString();
    settings.ServerAddress =
        Registry().GetValueAsString(HKEY_CURRENT_USER, settingsKey(), QStringLiteral("Адрес сервера - v2"), fallback);
    if (Registry().KeyValueExists(HKEY_CURRENT_USER, settingsKey(), QStringLiteral("Адрес сервера"))) {
        const QString old =
            Registry().GetValueAsString(HKEY_CURRENT_USER, settingsKey(), QStringLiteral("Адрес сервера"), QString());
        // An address under the old value name goes before the one just read, except that the
        // central bank always uses its fixed address. The old value is deleted even when empty, so
        // this branch is not entered again.
        if (!old.isEmpty())
            settings.ServerAddress = settings.CbServer ? CentralBankAddress() : old;
        Registry().DeleteValue(HKEY_CURRENT_USER, settingsKey(), QStringLiteral("Адрес сервера"));
    }
    // Anything but "1" counts as format 0, so the setting can only be 0 or 1.
    settings.FileNameFormat =
        Registry().GetValueAsString(HKEY_CURRENT_USER, settingsKey(), QStringLiteral("Формат имени файла"),
                                    QStringLiteral("0")) == QLatin1String("1") ? 1 : 0;
    settings.SaveFile = readBool("Сохранять файл", false);
    // The registry holds the opposite sense, "show the window", and SaveSettings() turns it round
    // again. Without a stored value the window is shown.
    settings.DontShowBeforeLoading = !readBool("Показывать окно настроек перед загрузкой", true);
}

void CurrencyFromINetForm::SaveSettings() const
{
    writeBool("Текущая дата", settings.UseToday);
    // A stored date has meaning only beside a chosen date, so with the current date it is removed
    // rather than left outdated.
    if (settings.UseToday)
        Registry().DeleteValue(HKEY_CURRENT_USER, settingsKey(), QStringLiteral("Последняя дата"));
    else
        Registry().PutString(HKEY_CURRENT_USER, settingsKey(), QStringLiteral("Последняя дата"),
                             settings.RatesDate.toString(QStringLiteral("dd.MM.yyyy")));
    writeBool("Сервер ЦБ", settings.CbServer);
    writeBool("Обеспечивать наличие курсов, устанавливаемых ежемесячно", settings.EnsureMonthly);
    Registry().PutString(HKEY_CURRENT_USER, settingsKey(), QStringLiteral("Адрес сервера - v2"), settings.ServerAddress);
    Registry().PutString(HKEY_CURRENT_USER, settingsKey(), QStringLiteral("Формат имени файла"),
                         QString::number(settings.FileNameFormat));
    writeBool("Сохранять файл", settings.SaveFile);
    writeBool("Показывать окно настроек перед загрузкой", !settings.DontShowBeforeLoading);
}

void CurrencyFromINetForm::ShowSettings()
{
    optDate_0->setChecked(settings.UseToday);
    optDate_1->setChecked(!settings.UseToday);
    // A date set here also selects optDate_1 through textChanged. For the current date the text is
    // empty, which leaves optDate_0 chosen.
    tDate_0->setText(settings.UseToday ? QString() : settings.RatesDate.toString(QStringLiteral("dd.MM.yyyy")));
    (settings.CbServer ? optServer_0 : optServer_1)->setChecked(true);
    serverChosen(settings.CbServer);
    // Must follow serverChosen(), which has just overwritten the address box.
    txtRemoteServer->setText(settings.ServerAddress);
    (settings.FileNameFormat == 1 ? optFileNameFormat_1 : optFileNameFormat_0)->setChecked(true);
    chkCBAlwaysCheckMonthly->setChecked(settings.EnsureMonthly);
    chkSaveFile->setChecked(settings.SaveFile);
    chkDontShowBeforeLoading->setChecked(settings.DontShowBeforeLoading);
    lblDir->setText(gDosOlimDir);
}

bool CurrencyFromINetForm::ReadControls()
{
    // The values are gathered in a copy that replaces settings only after both checks have passed,
    // so refused input changes nothing.
    Settings read = settings;
    read.UseToday = optDate_0->isChecked();
    if (read.UseToday) {
        // The text in the date box is ignored when the current date is chosen.
        read.RatesDate = Clock::today();
    } else {
        // Needs two-digit day and month and a four-digit year. A day that does not exist, such as
        // 31.02.2024, gives an invalid date and is refused.
        read.RatesDate = QDate::fromString(tDate_0->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!read.RatesDate.isValid()) {
            MsgBox(QStringLiteral("Неверно указана дата!"), MessageSeam::Exclamation);
            return false;
        }
    }
    read.CbServer = optServer_0->isChecked();
    read.EnsureMonthly = chkCBAlwaysCheckMonthly->isChecked();
    read.SaveFile = chkSaveFile->isChecked();
    read.DontShowBeforeLoading = chkDontShowBeforeLoading->isChecked();
    read.ServerAddress = txtRemoteServer->text().trimmed();
    if (read.ServerAddress.isEmpty()) {
        MsgBox(QStringLiteral("Не указан адрес сервера!"), MessageSeam::Exclamation);
        return false;
    }
    read.FileNameFormat = optFileNameFormat_1->isChecked() ? 1 : 0;
    settings = read;
    return true;
}

bool CurrencyFromINetForm::Config()
{
    CurrencyFromINetForm form;
    form.LoadSettings();
    form.ShowSettings();
    DialogSeam::Answerers<CurrencyFromINetForm>::run(form);
    // The OK button saves the settings itself, so the outcome of the window is not needed here;
    // false because no rates were loaded.
    return false;
}

bool CurrencyFromINetForm::LoadFile(const QDate &vDate, bool bForceSilentMode, bool bHideFileNotFound)
{
    CurrencyFromINetForm form;
    form.LoadSettings();
    // Comes after LoadSettings(), which would reset the date to today. UseToday is cleared so that
    // the window shows the given date, and ReadControls() does not go back to today unless the
    // user chooses it.
    if (vDate.isValid()) {
        form.settings.RatesDate = vDate;
        form.settings.UseToday = false;
    }
    // Changes this form only; the registry is written by the OK button, which a silent run does
    // not have.
    if (bForceSilentMode)
        form.settings.DontShowBeforeLoading = true;
    if (form.settings.DontShowBeforeLoading) {
        // Without a window nobody can press OK, so the consent the download asks for is given
        // here.
        form.Confirmed = true;
    } else {
        form.ShowSettings();
        DialogSeam::Answerers<CurrencyFromINetForm>::run(form);
    }
    // After a cancelled window DownloadRates() is not called at all.
    return form.Confirmed && form.DownloadRates(bHideFileNotFound);
}

QString CurrencyFromINetForm::CbrQuery(bool daily) const
{
    // For 5 March 2024 the daily query ends in "date_req=05/03/2024&d=0" and the monthly one in
    // "date_req=05/03/2024&d=1".
    return QStringLiteral("scripts/XML_daily.asp?date_req=") + settings.RatesDate.toString(QStringLiteral("dd/MM/yyyy"))
        + (daily ? QStringLiteral("&d=0") : QStringLiteral("&d=1"));
}

QString CurrencyFromINetForm::RateFileNameFor(const QDate &date, bool exact) const
{
    // An invalid date stands for the date in the settings.
    const QDate day = date.isValid() ? date : settings.RatesDate;
    return settings.FileNameFormat == 1 ? mdlValuta::RateFileName(day, exact) : mdlValuta::ShortRateFileName(day, exact);
}

bool CurrencyFromINetForm::FindListedRateFile(const QDate &date, QString &name) const
{
    name = RateFileNameFor(date, true);
    // The listing is kept in capitals, so the name is raised too and the server's letter case does
    // not matter. It is a plain search in the whole text, so the listing may have any layout
    // around the names.
    if (DirListing.contains(name.toUpper()))
        return true;
    // The loop in DownloadRates() goes on as long as the name is empty, so a miss must not leave
    // the tried name behind.
    name.clear();
    return false;
}

bool CurrencyFromINetForm::LoadFTPDirInfo(bool &cancelled)
{
    // Cleared first, so that after a failure no name from an earlier listing is found.
    DirListing.clear();
    cancelled = false;
    const QString folder = downloadFolder();
    if (folder.isEmpty())
        return false;
    const QString path = QDir(folder).filePath(QStringLiteral("ftp_currency_dirinfo.txt"));
    // A file left from before must not be taken for the new listing.
    QFile::remove(path);
    bool notFound = false;
    // The address of the folder itself is requested, and the server's answer to it serves as the
    // listing. cancelled is passed on so that the caller can tell a user's stop from a failure.
    if (!mdlInternetUtils::HTTPDownloadFileSrv(withSlash(settings.ServerAddress), path, false, cancelled, notFound,
                                               kMostListingSize))
        return false;
    QFile file(path);
    // Latin-1 gives a character for every byte, so the decoding cannot fail whatever encoding the
    // page has. If the file does not open, the listing stays empty and the function still returns
    // true.
    if (file.open(QIODevice::ReadOnly))
        DirListing = QString::fromLatin1(file.readAll()).toUpper();
    file.close();
    QFile::remove(path);
    return true;
}

bool CurrencyFromINetForm::MonthlyWanted() const
{
    const QDate date = settings.RatesDate;
    if (!date.isValid())
        return true;
    // Both sides of a month's turn ask for the monthly file without regard to the option: 31 March
    // as well as 1 April.
    if (date.day() == 1 || date.day() == date.daysInMonth())
        return true;
    // On other days the option decides, and only with it on are the stored rates looked up; once
    // they are there, the monthly file is not fetched again.
    return settings.EnsureMonthly && !mdlValuta::MonthlyCoursesLoaded(date);
}

// One file: true when it was downloaded and its rates loaded; goOn false when the run must stop.
bool CurrencyFromINetForm::downloadOne(const QString &name, const QString &path, bool hideNotFound, bool &goOn)
{
    const QString url = withSlash(settings.ServerAddress) + path;
    // The file stays in the rates folder only for a server other than the central bank, with
    // saving switched on and an existing folder. In all other cases it goes to the temporary
    // folder.
    const bool keep = !settings.CbServer && settings.SaveFile && !gDosOlimDir.isEmpty() && QFileInfo(gDosOlimDir).isDir();
    const QString folder = keep ? gDosOlimDir : downloadFolder();
    const QString target = QDir(folder).filePath(name);
    Utilities::ShowStatus(QStringLiteral("Загрузка файла ") + name + QStringLiteral(" из Интернет ..."));
    bool cancelled = false;
    bool notFound = false;
    const bool downloaded
        = mdlInternetUtils::HTTPDownloadFileSrv(url, target, true, cancelled, notFound, mdlValuta::kMostRateFileSize);
    Utilities::ShowStatus(QString());
    if (!downloaded) {
        // Only a missing file lets the run continue, so a monthly file the server lacks does not
        // prevent the daily one. A cancel or any other failure stops it, and no message is shown
        // here for those.
        goOn = !cancelled && notFound;
        if (goOn && !hideNotFound)
            MsgBox(QStringLiteral("Файл (") + name + QStringLiteral(") на сервере не найден или неверно указан адрес сервера."),
                   MessageSeam::Exclamation);
        return false;
    }
    // Set before the file is read: a file that downloads but does not load returns false without
    // stopping the run.
    goOn = true;
    Utilities::ShowStatus(QStringLiteral("Чтение данных из файла"));
    const bool loaded = mdlValuta::LoadCoursesFromFile(target, settings.RatesDate);
    Utilities::ShowStatus(QString());
    // A temporary file is removed as soon as it has been read, loaded or not; a kept one stays.
    if (!keep)
        QFile::remove(target);
    return loaded;
}

bool CurrencyFromINetForm::DownloadRates(bool hideNotFound)
{
    // Checked again because a run without the window does not pass through ReadControls().
    if (settings.ServerAddress.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Не указан адрес сервера!"), MessageSeam::Exclamation);
        return false;
    }
    bool result = false;
    bool goOn = true;
    if (settings.CbServer) {
        if (MonthlyWanted())
            result = downloadOne(QStringLiteral("monthly.xml"), CbrQuery(false), hideNotFound, goOn);
        // The daily result replaces the monthly one, so true means that the daily rates were
        // loaded. When goOn is false the monthly call has already returned false, and that is the
        // result.
        if (goOn)
            result = downloadOne(QStringLiteral("daily.xml"), CbrQuery(true), hideNotFound, goOn);
        return result;
    }
    bool cancelled = false;
    // Only a cancel ends the run here. A server that gives no listing is still asked for the file
    // by its expected name below.
    if (!LoadFTPDirInfo(cancelled) && cancelled)
        return false;
    QString name;
    // Tries the newest day first and goes back to the bulletin date, that day included. With rates
    // for the 10th and a bulletin date of the 8th the names for the 10th, 9th and 8th are looked
    // up, and the first one listed is taken.
    for (QDate day = settings.RatesDate; day >= mdlValuta::BulletinDate(settings.RatesDate) && name.isEmpty();
         day = day.addDays(-1))
        FindListedRateFile(day, name);
    // Nothing was listed, so the name is built from the rates date with exact off.
    if (name.isEmpty())
        name = RateFileNameFor(settings.RatesDate, false);
    // The name serves both as the path on the server and as the local file name. Even when the
    // file of an earlier day was found, downloadOne() passes the requested date to the loading.
    return downloadOne(name, name, hideNotFound, goOn);
}
