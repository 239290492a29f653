// Pictures of what a user sees, for looking at them: the real program started
// as `make run` starts it, on a fresh home, at the scale a fresh install takes
// from the screen. Its main window with its menus, every page of the settings
// dialog, a sample form, the declaration form over a sample declaration and the
// journal chooser, all opened through the main window (run by scripts/screenshots
// under Xvfb). With the second argument "declaration" only the parts of both
// editions of the declaration form (run by bench/run-declaration-screenshots).
#include "app/InstallSubsystems.h"
#include "archive/chooser/ChoiceDocForm.h"
#include "documents/boxes/mdlVisibility.h"
#include "forms/declaration/TdForm2011.h"
#include "forms/declaration/TdForm2011Layout.h"
#include "forms/declaration/TdFormGeneral.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/system/AppFolders.h"
#include "shell/databases/ProgramDatabases.h"
#include "window/mdlButtons.h"
#include "window/QENMDIForm.h"
#include "shell/app/mdlMain.h"
#include "shell/settings/ConfigClass.h"
#include "shell/app/ConfigForm.h"
#include "shell/settings/UtilitiesSettings.h"

#include "foundation/ui/OptionsDialog.h"
#include "foundation/ui/frmAskParams.h"
#include "foundation/ui/mdlColors.h"
#include "foundation/ui/zavUtilitiesAdd.h"

#include <QAction>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QDir>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

void save(QWidget *w, const QString &folder, const QString &name)
{
    QCoreApplication::processEvents();
    const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    w->grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

// --- the transit declaration form over a sample declaration ---

struct Value
{
    const char *column;
    const char *text;
};

// A transit declaration of an export from Moscow to Almaty by road: two goods items.
const QString kSampleNd = QStringLiteral("10216100/261226/00/00001");
constexpr int kSampleKind = 0; // ЭК

const Value kSampleHeader[] = {
    {"TypeQEN", "ЭК"}, {"G011", "ЭК"}, {"G013", "ЭК"}, {"G0131", "ВТТ"}, {"G012", "ТТ"},
    {"NLIST", "1"}, {"G04", "0"}, {"G05", "2"}, {"G06", "14"}, {"SPECIF_GDS", "2"},
    {"G07", "10216100/261226/0004512"},
    {"G021", "7707083893"}, {"KPP", "770701001"}, {"SenderOgrn", "1027700132195"}, {"M021", "00032537"},
    {"G022", "ООО \"ТЕХНОСНАБ-ЭКСПОРТ\""}, {"G023", "РОССИЯ, 125009, Г. МОСКВА, УЛ. ТВЕРСКАЯ, Д. 7, ОФ. 12"},
    {"G02_PostalCode", "125009"}, {"G02_CountryCode", "RU"}, {"G02_CountryName", "РОССИЯ"}, {"G02_Region", "МОСКВА"},
    {"G02_City", "МОСКВА"}, {"G02_StreetHouse", "УЛ. ТВЕРСКАЯ, Д. 7, ОФ. 12"},
    {"G081", "600400123456"}, {"M081", "40123456"},
    {"G082", "ТОО \"АЛАТАУ МАШ ТРЕЙД\""}, {"G083", "КАЗАХСТАН, 050000, Г. АЛМАТЫ, ПР. АБАЯ, Д. 150"},
    {"G08_PostalCode", "050000"}, {"G08_CountryCode", "KZ"}, {"G08_CountryName", "КАЗАХСТАН"},
    {"G08_Region", "АЛМАТЫ"}, {"G08_City", "АЛМАТЫ"}, {"G08_StreetHouse", "ПР. АБАЯ, Д. 150"},
    {"G15", "РОССИЯ"}, {"G15C", "643"}, {"G15C_ABC2", "RU"}, {"G17B", "КАЗАХСТАН"}, {"G17C", "398"},
    {"G17C_ABC2", "KZ"}, {"G19", "0"}, {"G35_NTF", "3250"}, {"G38_NTF", "3010.5"}, {"N_BLANK", "ТД 4527381"},
    {"G181", "А123ВС77/АК4567 77"}, {"G182", "643"}, {"G182_ABC2", "RU"}, {"G183", "2"}, {"VIN", "XTC651153C1234567"},
    {"Trailer", "АК4567 77"}, {"VIN1", "X89963112C0AB1234"},
    {"G211", "А123ВС77/АК4567 77"}, {"G212", "643"}, {"G212_ABC2", "RU"}, {"G213", "2"},
    {"PrecedVIN", "XTC651153C1234567"},
    {"G221", "840"}, {"G221_BUK", "USD"}, {"G222", "48500"}, {"G251", "30"}, {"G26", "30"},
    {"FA_INN", "7707083893"}, {"FA_KPP", "770701001"}, {"FA_OGRN", "1027700132195"},
    {"FAGENTNAME", "ООО \"ТЕХНОСНАБ-ЭКСПОРТ\""}, {"FAGENTADDR", "РОССИЯ, 125009, Г. МОСКВА, УЛ. ТВЕРСКАЯ, Д. 7, ОФ. 12"},
    {"FA_PostalCode", "125009"}, {"FA_CountryCode", "RU"}, {"FA_CountryName", "РОССИЯ"}, {"FA_Region", "МОСКВА"},
    {"FA_City", "МОСКВА"}, {"FA_StreetHouse", "УЛ. ТВЕРСКАЯ, Д. 7, ОФ. 12"},
    {"INN_DRIVER", "5024012345"}, {"KPP_DRIVER", "502401001"}, {"DRIVEROGRN", "1035004712345"}, {"DRIVERTYPE", "1"},
    {"G501", "ООО \"ТРАНСЛОГИСТИК\""}, {"CNTRYDRIVE", "643"}, {"DRIVE_ABC2", "RU"},
    {"G502", "РОССИЯ, 143401, МОСКОВСКАЯ ОБЛ., Г. КРАСНОГОРСК, УЛ. ЛЕНИНА, Д. 5"},
    {"G14_PostalCode", "125009"}, {"G14_CountryCode", "RU"}, {"G14_CountryName", "РОССИЯ"}, {"G14_Region", "МОСКВА"},
    {"G14_City", "МОСКВА"}, {"G14_StreetHouse", "УЛ. ТВЕРСКАЯ, Д. 7, ОФ. 12"},
    {"G14_PersCardCode", "RU01001"}, {"G14_PersCardName", "ПАСПОРТ"}, {"G14_PersCardSeries", "4510"},
    {"G14_PersCardNum", "123456"}, {"G14_PersCardDate", "2015-03-17 00:00:00"},
    {"G14_PersCardOrg", "ОВД ТВЕРСКОЙ Г. МОСКВЫ"},
    {"PrincipalPersSurName", "ИВАНОВА"}, {"PrincipalPersName", "МАРИЯ"}, {"PrincipalPersMiddleName", "ПЕТРОВНА"},
    {"G503", "СПЕЦИАЛИСТ ПО ТАМОЖЕННЫМ ОПЕРАЦИЯМ"},
    {"PrincipalPersCardCode", "RU01001"}, {"PrincipalPersCardName", "ПАСПОРТ"}, {"PrincipalPersCardSeries", "4510"},
    {"PrincipalPersCardNum", "123456"}, {"PrincipalPersCardDate", "2015-03-17 00:00:00"},
    {"PrincipalPersCardOrg", "ОВД ТВЕРСКОЙ Г. МОСКВЫ"},
    {"G541", "Г. МОСКВА"}, {"G542", "2026-12-26 00:00:00"}, {"CODELNP_O", "10216100"},
    {"G52DOC", "10000/0345/26"}, {"G52CODE", "03"}, {"G52DATE", "2026-12-20 00:00:00"},
    {"G53", "10503040"}, {"G531", "Т/П МАПП ТРОИЦК"}, {"DeliveryCustomsCountryCode", "RU"},
    {"G504", "2027-01-05 00:00:00"},
    {"GA1", "10216100"}, {"GA2", "261226"}, {"GA3", "0004512"},
    {"A_PLACE", "МОСКОВСКАЯ ОБЛ., Г. ХИМКИ, УЛ. ЛОГИСТИЧЕСКАЯ, Д. 1, СВХ ООО \"ТЕРМИНАЛ-ХИМКИ\""},
    {"NUM_PLOM", "10216100 0045671, 0045672"}, {"SealType", "ПЛ"}, {"SealQuantity", "2"},
    {"NUM_LNP_O", "0123"}, {"SMELLEDNAM", "СИДОРОВ А.В."}, {"SMELLEDATE", "2026-12-26 00:00:00"},
    {"DeclContractNum", "Д-45/26"}, {"DeclContractDate", "2026-01-15 00:00:00"}, {"DeclAccountsNum", "118, 119"},
    {"PRIM", "ПЕРЕГРУЗ ТОВАРОВ В ПУТИ НЕ ПРЕДУСМОТРЕН"},
    {"FIO_DRIVER", "ПЕТРОВ И.С."}, {"PASS_DRIVER", "45 12 345678"}, {"DriversInfo", "СИДОРОВ П.А., ПАСПОРТ 45 10 765432"},
};

const Value kSampleGoods[2][17] = {
    {{"G32", "1"}, {"G031", "1"}, {"G032", "2"},
     {"G312", "ЧАСТИ НАСОСОВ ДЛЯ ЖИДКОСТЕЙ: РАБОЧИЕ КОЛЕСА ИЗ ЧУГУНА, ПРОИЗВОДИТЕЛЬ АО \"ГМС НАСОСЫ\", "
              "ТОВАРНЫЙ ЗНАК ГМС, 40 ШТ"},
     {"G33", "8413910008"}, {"G34", "643"}, {"G34_ABC2", "RU"}, {"G35", "1850"}, {"NETTO", "1720"},
     {"G313", "БЕЗ МАРКИРОВКИ"}, {"G311", "8"}, {"G314", "PX"}, {"G318", "ТЕНТ"}, {"G42", "28500"},
     {"G40", "10216100/201226/0101234"}, {"G446Add", "ВОДИТЕЛЬ ПЕТРОВ И.С."}, {"G443", "CMR 0456781"}},
    {{"G32", "2"}, {"G031", "1"}, {"G032", "2"},
     {"G312", "ПОДШИПНИКИ ШАРИКОВЫЕ РАДИАЛЬНЫЕ ОДНОРЯДНЫЕ, ПРОИЗВОДИТЕЛЬ ООО \"ЕПК\", ТОВАРНЫЙ ЗНАК ЕПК, 1200 ШТ"},
     {"G33", "8482105008"}, {"G34", "643"}, {"G34_ABC2", "RU"}, {"G35", "1400"}, {"NETTO", "1290.5"},
     {"G313", "БЕЗ МАРКИРОВКИ"}, {"G311", "6"}, {"G314", "PX"}, {"G318", "ТЕНТ"}, {"G42", "20000"},
     {"G40", "10216100/201226/0101235"}, {"G446Add", "ВОДИТЕЛЬ ПЕТРОВ И.С."}, {"G443", "CMR 0456781"}},
};

struct PresentedDocument
{
    int item;
    int code;
    const char *number;
    const char *date;
};

const PresentedDocument kSampleDocuments[] = {
    {1, 2015, "CMR 0456781", "2026-12-25 00:00:00"}, {1, 4021, "INV-2026/118", "2026-12-24 00:00:00"},
    {1, 3011, "15/26-ЭК", "2026-01-15 00:00:00"},     {2, 2015, "CMR 0456781", "2026-12-25 00:00:00"},
    {2, 4021, "INV-2026/119", "2026-12-24 00:00:00"}, {2, 3011, "15/26-ЭК", "2026-01-15 00:00:00"},
};

// A row of the table from (column, text) pairs; columns the table lacks are reported and left out.
void insertRow(const QString &table, const QList<QPair<QString, QVariant>> &values)
{
    const QStringList columns = Recordset::open(*gArchiveDb, table, Recordset::Table)->fieldNames();
    QStringList names;
    QStringList marks;
    QVariantList bound;
    for (const auto &[column, value] : values) {
        if (!columns.contains(column, Qt::CaseInsensitive)) {
            std::fprintf(stderr, "%s has no column %s\n", qPrintable(table), qPrintable(column));
            continue;
        }
        names << column;
        marks << QStringLiteral("?");
        bound << value;
    }
    if (!gArchiveDb->executeScript(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                   bound))
        std::fprintf(stderr, "the sample row of %s was not written\n", qPrintable(table));
}

template <std::size_t N>
QList<QPair<QString, QVariant>> pairs(const Value (&list)[N])
{
    QList<QPair<QString, QVariant>> out {{QStringLiteral("ND"), kSampleNd}};
    for (const Value &v : list)
        out.append({QString::fromLatin1(v.column), QString::fromUtf8(v.text)});
    return out;
}

void writeSampleDeclaration()
{
    gArchiveDb->executeScript(QStringLiteral("DELETE FROM QENPRIM WHERE ND=?"), {kSampleNd});
    insertRow(QStringLiteral("QENPRIM"), pairs(kSampleHeader));
    for (const auto &item : kSampleGoods)
        insertRow(QStringLiteral("QENDOP"), pairs(item));
    int npp = 0;
    for (const PresentedDocument &d : kSampleDocuments)
        insertRow(QStringLiteral("QenDopPresDocs"),
                  {{QStringLiteral("ND"), kSampleNd}, {QStringLiteral("G32"), d.item}, {QStringLiteral("NPP"), ++npp},
                   {QStringLiteral("DocCode"), d.code}, {QStringLiteral("DocNum"), QString::fromUtf8(d.number)},
                   {QStringLiteral("DocDate"), QString::fromLatin1(d.date)}});
    insertRow(QStringLiteral("QenCarrierDrivers"),
              {{QStringLiteral("ND"), kSampleNd}, {QStringLiteral("NPP"), 1},
               {QStringLiteral("PersonName"), QStringLiteral("ПЕТРОВ ИВАН СЕРГЕЕВИЧ")},
               {QStringLiteral("IdentityCardCode"), QStringLiteral("RU01001")},
               {QStringLiteral("IdentityCardName"), QStringLiteral("ПАСПОРТ")},
               {QStringLiteral("IdentityCardNumber"), QStringLiteral("45 12 345678")},
               {QStringLiteral("IdentityCardDate"), QStringLiteral("2012-05-14 00:00:00")}});
}

// Lines of the layout a look at the pictures should check: captions set smaller or
// still cut, typed texts wider than their boxes, controls that overlap or leave their holder.
void reportLayout(QWidget *part, const QString &picture)
{
    const auto say = [&](QWidget *w, const QString &what) {
        std::printf("  %s: %s %s\n", qPrintable(picture), qPrintable(w->objectName()), qPrintable(what));
    };
    const QList<QWidget *> all = part->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisibleTo(part) || qobject_cast<QScrollBar *>(w) || !w->parentWidget()->inherits("QFrame")
            || w->parentWidget()->inherits("QAbstractScrollArea"))
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        else if (auto *check = qobject_cast<QCheckBox *>(w))
            text = check->text();
        if (!text.isEmpty() && w->toolTip() == text)
            say(w, QStringLiteral("\"%1\" is cut").arg(text));
        else if (!text.isEmpty() && w->font().pointSizeF() < part->font().pointSizeF())
            say(w, QStringLiteral("\"%1\" in %2 pt").arg(text).arg(w->font().pointSizeF()));
        if (auto *box = qobject_cast<QLineEdit *>(w);
            box && box->fontMetrics().horizontalAdvance(box->text()) > box->width() - 8)
            say(w, QStringLiteral("\"%1\" is wider than its box").arg(box->text()));
        if (auto *box = qobject_cast<QPlainTextEdit *>(w); box && box->verticalScrollBar()->maximum() > 0)
            say(w, QStringLiteral("\"%1\" needs more lines").arg(box->toPlainText()));
        QWidget *holder = w->parentWidget();
        if (holder != part && !holder->rect().contains(w->geometry()))
            say(w, QStringLiteral("leaves %1").arg(holder->objectName()));
        if (holder == part && !part->rect().contains(w->geometry()))
            say(w, QStringLiteral("leaves the part"));
        for (QWidget *other : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (other != w && other->isVisibleTo(part) && w < other && w->geometry().intersects(other->geometry())
                && !w->objectName().startsWith(QLatin1String("ScrollHider"))
                && !other->objectName().startsWith(QLatin1String("ScrollHider")))
                say(w, QStringLiteral("overlaps %1").arg(other->objectName().isEmpty() ? QStringLiteral("a label")
                                                                                         : other->objectName()));
    }
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A command of the main window by its name ("cmdTovar_3"), as its button or menu item runs it.
void trigger(QENMDIForm &window, const char *name)
{
    if (QAction *action = window.item(QString::fromLatin1(name)); action && action->isEnabled())
        action->trigger();
    else
        std::fprintf(stderr, "the main window cannot run %s now\n", name);
    settle();
}

// The settings dialog, opened from the main window's menu; what it shows is handed to look.
void withSettings(QENMDIForm &window, const std::function<void(ConfigForm &)> &look)
{
    ConfigForm::setAnswerer([&look](ConfigForm &form) {
        form.show();
        settle();
        look(form);
        form.hide();
    });
    trigger(window, "mnuSettingsOpen");
    ConfigForm::setAnswerer({});
}

TdFormGeneral *shownDeclaration()
{
    auto *form = qobject_cast<TdFormGeneral *>(mdlTdFormFormSetter::GetTdForm());
    return form && form->isVisible() ? form : nullptr;
}

// The sample opened in the main window in the edition given (0 general, 1 simplified),
// chosen in the settings dialog as a user does.
TdFormGeneral *openSample(QENMDIForm &window, int edition)
{
    window.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    withSettings(window, [edition](ConfigForm &form) {
        form.optTdFormForm[size_t(edition)]->setChecked(true);
        form.cmdOK_Click();
    });
    mdlButtons::SwitchJournal(kSampleKind);
    window.OpenLastDoc(kSampleNd);
    settle();
    TdFormGeneral *form = shownDeclaration();
    if (!form)
        std::fprintf(stderr, "the sample declaration was not opened\n");
    return form;
}

void savePart(TdFormGeneral &form, int part, const QString &folder, const QString &name)
{
    QWidget *w = form.control(QStringLiteral("picFormPart_%1").arg(part));
    save(w, folder, name);
    reportLayout(w, name);
}

// One edition of the form in the main window: the window as the user sees it, the six
// parts one picture each, and parts 4 and 3 again with the second goods item.
void saveEdition(QENMDIForm &window, int edition, const QString &folder, const QString &prefix, const QString &size)
{
    TdFormGeneral *form = openSample(window, edition);
    if (!form)
        return;
    save(&window, folder, QStringLiteral("%1-window-%2").arg(prefix, size));
    for (int part : {5, 6, 4, 3, 1, 0})
        savePart(*form, part, folder, QStringLiteral("%1-part-%2-%3").arg(prefix).arg(part).arg(size));
    trigger(window, "cmdTovar_3");
    for (int part : {4, 3})
        savePart(*form, part, folder, QStringLiteral("%1-part-%2-item-2-%3").arg(prefix).arg(part).arg(size));
}

// Every box of the declaration opened for the kind, as the user can do box by box.
void openEveryBox(const TdFormLayout::Table &table)
{
    for (const TdFormLayout::Cell &cell : table.cells)
        if (cell.field)
            mdlVisibility::WriteUserFlag(QStringLiteral("T"), QString::fromLatin1(cell.field),
                                         mdlVisibility::FlagPosition(kSampleKind), kSampleKind);
}

// Both editions of the declaration form over the sample: as the kind shows them, then with every box open.
void saveDeclarationParts(QENMDIForm &window, const QString &folder, const QString &size)
{
    writeSampleDeclaration();
    for (bool open : {false, true}) {
        if (open) {
            window.mdiArea()->closeAllSubWindows();
            openEveryBox(TdFormLayout::general());
            openEveryBox(TdForm2011Layout::table());
        }
        const QString shown = QStringLiteral("declaration-") + (open ? QStringLiteral("open-") : QString());
        saveEdition(window, 0, folder, shown + QStringLiteral("general"), size);
        saveEdition(window, 1, folder, shown + QStringLiteral("2011"), size);
    }
    window.mdiArea()->closeAllSubWindows();
    withSettings(window, [](ConfigForm &form) {
        form.optTdFormForm[0]->setChecked(true);
        form.cmdOK_Click();
    });
}

// The journal of transit declarations over a few sample documents, with the record card beside it.
void saveJournalChooser(QENMDIForm &window, const QString &folder, const QString &size)
{
    struct Row
    {
        int n;
        const char *regime, *sender, *receiver, *goods;
    };
    const Row rows[] = {
        {11, "ТР", "ООО \"Ромашка\"", "TOO \"Береке\"", "АВТОМОБИЛЬ ЛЕГКОВОЙ"},
        {12, "ТР", "АО \"Северсталь\"", "ООО \"Металл-Транзит\"", "ПРОКАТ ПЛОСКИЙ ИЗ ЖЕЛЕЗА"},
        {13, "ТР", "ИП Иванов Сергей Петрович", "ЧП \"Ташкент Савдо\"", "ЗАПАСНЫЕ ЧАСТИ К ТРАКТОРАМ"},
        {14, "ТР", "ООО \"Балтийская рыба\"", "ООО \"Минск-Продукт\"", "РЫБА МОРОЖЕНАЯ"},
    };
    for (const Row &r : rows) {
        const QString nd = QStringLiteral("10005000/211226/00/%1").arg(r.n, 5, 10, QLatin1Char('0'));
        gArchiveDb->executeScript(QStringLiteral("DELETE FROM QENPRIM WHERE ND=?"), {nd});
        gArchiveDb->executeScript(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G011, G07, G022, G082, G05, G542, "
                                                 "N_BLANK, G17B) VALUES (?, ?, ?, ?, ?, ?, 1, '2026-12-21 00:00:00', ?, "
                                                 "'КАЗАХСТАН')"),
                                  {nd, QString::fromUtf8(r.regime), QString::fromUtf8(r.regime),
                                   QStringLiteral("10005000/211226/00%1").arg(r.n, 5, 10, QLatin1Char('0')),
                                   QString::fromUtf8(r.sender), QString::fromUtf8(r.receiver),
                                   QStringLiteral("ТД%1").arg(r.n * 1357)});
        gArchiveDb->executeScript(QStringLiteral("INSERT INTO QENDOP (ND, G32, G312, G35, G42) VALUES (?, 1, ?, 1450.5, "
                                                 "75000)"),
                                  {nd, QString::fromUtf8(r.goods)});
    }
    mdlButtons::SwitchJournal(2);
    // "Открыть..." shows the journal; once it has loaded, the picture is taken and the choice cancelled.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *chooser = qobject_cast<ChoiceDocForm *>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isJournalLoaded())
            return;
        poll.stop();
        chooser->resize(QApplication::primaryScreen()->availableGeometry().size() * 0.9);
        if (QAction *card = chooser->serviceAction(QStringLiteral("Показывать карточку записи")))
            card->setChecked(true);
        save(chooser, folder, QStringLiteral("journal-chooser-") + size);
        chooser->CancelChoice();
    });
    poll.start();
    trigger(window, "mnuFileOpen_3");
    poll.stop();
}

// A sample data-entry form in the colours of the scheme: an ordinary box, a box filled
// from a table (F5), goods boxes, and the box that has the focus.
void saveSampleForm(const QString &folder, const QString &size)
{
    QWidget sample;
    sample.setWindowTitle(QStringLiteral("Образец формы"));
    auto *grid = new QFormLayout(&sample);
    const struct { const char *label; const char *name; const char *tag; const char *text; } boxes[] = {
        {"Графа 1", "txtG011", "", "ИМ"},
        {"Графа 15 (F5)", "txtG15", "F5", "РОССИЯ"},
        {"Графа 31 (товар)", "txtG31", "#Tovar#", "АВТОМОБИЛЬ ЛЕГКОВОЙ"},
        {"Графа 33 (товар, фокус)", "txtG33", "#Tovar#", "8703231981"},
        {"Графа 38 (товар)", "txtG38", "#Tovar#", "1450,000"},
    };
    QLineEdit *focused = nullptr;
    for (const auto &b : boxes) {
        auto *box = new QLineEdit(QString::fromUtf8(b.text));
        box->setObjectName(QLatin1String(b.name));
        box->setProperty("Tag", QString::fromUtf8(b.tag));
        grid->addRow(QString::fromUtf8(b.label), box);
        if (QLatin1String(b.name) == QLatin1String("txtG33"))
            focused = box;
    }
    zavUtilitiesAdd::ConnectFocusHooks(&sample);
    mdlColors::ApplyFormColors(&sample);
    sample.resize(520, 220);
    sample.show();
    sample.activateWindow();
    focused->setFocus();
    QCoreApplication::processEvents();
    mdlColors::ApplyControlStateColors(focused, true);
    save(&sample, folder, QStringLiteral("sample-form-") + size);
    sample.hide();
}

// A message the program shows is printed; a message with one button is answered with it, a question the
// pictures are known to meet with its first button ("Да"), and any other question ends the run with a
// failure, so that no picture waits for a hand.
MessageSeam::Answer printed(const MessageSeam::Request &request)
{
    std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
    const int set = MessageSeam::buttonSet(request.style);
    static const QStringList known = {
        QStringLiteral("Добавить "), // the parties of the sample declaration into the firms directory
    };
    const bool question = set != MessageSeam::OkOnly;
    const bool knownQuestion = std::any_of(known.begin(), known.end(), [&](const QString &start) {
        return request.text.startsWith(start);
    });
    if (question && !knownQuestion) {
        std::fprintf(stderr, "a question the pictures do not know: no picture is taken\n");
        std::fflush(stderr);
        std::_Exit(1);
    }
    const int first[] = {MessageSeam::OK, MessageSeam::OK, MessageSeam::Abort, MessageSeam::Yes, MessageSeam::Yes,
                         MessageSeam::Cancel};
    return {first[set >= 0 && set < 6 ? set : 0], request.checkBoxState};
}

void saveMainWindow(QENMDIForm &window, const QString &folder, const QString &size)
{
    save(&window, folder, QStringLiteral("main-") + size);
    int n = 0;
    for (QAction *action : window.menuBar()->actions()) {
        if (!action->menu())
            continue;
        window.menuBar()->setActiveAction(action);
        QCoreApplication::processEvents();
        QWidget *menu = action->menu();
        QPixmap picture(window.size());
        picture.fill(Qt::white);
        window.render(&picture);
        menu->adjustSize();
        menu->render(&picture, window.menuBar()->mapTo(&window, window.menuBar()->actionGeometry(action).bottomLeft()));
        picture.save(folder + QStringLiteral("/menu-%1-%2.png").arg(++n).arg(size));
        std::printf("%s\n", qPrintable(folder + QStringLiteral("/menu-%1-%2.png").arg(n).arg(size)));
        action->menu()->hide();
    }
    withSettings(window, [&](ConfigForm &form) {
        for (int page = 0; page < form.ConfigTab->count(); ++page) {
            form.ConfigTab->setCurrentIndex(page);
            save(&form, folder, QStringLiteral("settings-%1-%2").arg(page).arg(size));
        }
    });
}

} // namespace

int main(int argc, char *argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zilmor"));
    QApplication::setApplicationDisplayName(QENMDIForm::productTitle());
    QApplication::setQuitOnLastWindowClosed(false);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);
    AppFolders::ensureDir(AppFolders::dataDir());
    AppFolders::ensureDir(AppFolders::configDir());
    // A fresh install asks for the customs post: the one it offers is taken, as with OK.
    Utilities::SetTextQuestion([](const QString &, const QString &initial) { return initial; });
    MessageSeam::setAnswerer(printed);
    // The first start asks which journal to work in: the one it offers is taken.
    OptionsDialog::setAnswerer([](OptionsDialog &dialog) {
        std::fprintf(stderr, "choice: %s\n", qPrintable(dialog.sDialogCaption));
        dialog.OKButton->click();
    });
    // A fresh install asks where to keep the backup it is due: none is made here.
    frmAskParams::setAnswerer([](frmAskParams &dialog) {
        std::fprintf(stderr, "asked: %s\n", qPrintable(dialog.sTitle));
        dialog.CancelButton->click();
    });
    InstallSubsystems();
    // A dialog that nobody answers (one the pictures do not know) ends the run rather than waiting for a hand.
    QTimer::singleShot(std::chrono::minutes(3), [] {
        QWidget *modal = QApplication::activeModalWidget();
        std::fprintf(stderr, "the pictures took longer than 3 minutes%s%s: no picture is taken\n",
                     modal ? ", waiting in " : "", modal ? qPrintable(modal->windowTitle()) : "");
        std::fflush(stderr);
        std::_Exit(1);
    });
    // A journal without a last document shows its chooser where the last one would open (the first
    // start, leaving the settings): nothing is chosen there but in the chooser's own picture.
    QTimer otherChoosers;
    otherChoosers.setInterval(20);
    QObject::connect(&otherChoosers, &QTimer::timeout, [] {
        auto *chooser = qobject_cast<ChoiceDocForm *>(QApplication::activeModalWidget());
        if (chooser && chooser->isJournalLoaded())
            chooser->CancelChoice();
    });
    otherChoosers.start();
    if (mdlMain::Main({}) >= 0 || !mdlMain::MainWindow()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    QENMDIForm &window = *QENMDIForm::MainForm();
    const QSize screen = app.primaryScreen()->availableGeometry().size();
    const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    window.setGeometry(app.primaryScreen()->availableGeometry());
    settle();
    std::printf("screen %s, scale %d %%\n", qPrintable(size), 100 + 10 * ConfigClass::UserScale);

    if (argc > 2 && QByteArray(argv[2]) == "declaration") {
        saveDeclarationParts(window, folder, size);
    } else {
        saveMainWindow(window, folder, size);
        saveSampleForm(folder, size);
        saveDeclarationParts(window, folder, size);
        otherChoosers.stop();
        saveJournalChooser(window, folder, size);
    }
    window.mdiArea()->closeAllSubWindows();
    QTimer::singleShot(0, &app, [] { mdlMain::CloseProgram(); });
    const int result = app.exec();
    mdlMain::ReleaseWindows();
    return result;
}
