// Pictures of the main window with its menus and of every page of the settings
// dialog, for looking at them (run by scripts/screenshots under Xvfb).
#include "archive/chooser/ChoiceDocForm.h"
#include "documents/declaration/TdFormGeneral.h"
#include "documents/kinds/CurrentDocument.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/system/AppFolders.h"
#include "shell/app/QENMDIForm.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/ConfigForm.h"
#include "shell/settings/UtilitiesSettings.h"

#include "foundation/ui/FormHooks.h"
#include "foundation/ui/mdlColors.h"
#include "foundation/ui/zavUtilitiesAdd.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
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

// The six parts of the transit declaration form, one picture each, over a sample declaration.
void saveDeclarationParts(const QString &folder, const QString &size)
{
    const QString nd = QStringLiteral("10005000/211226/00/00001");
    gArchiveDb->executeScript(QStringLiteral("DELETE FROM QENPRIM WHERE ND=?"), {nd});
    gArchiveDb->executeScript(
        QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G011, G0131, G07, G021, G022, G023, G081, G082, G083, G05, G06, "
                       "G15, G17B, G15C, G17C, G221, G222, G181, G501, G542, G53, G52DOC, G032) VALUES (?, 'ТР', 'ТР', "
                       "'МТТ', '10005000/211226/0000001', '7701234567', 'ООО \"Ромашка\"', 'Москва, ул. Мира, 1', "
                       "'1234567', 'TOO \"Береке\"', 'Алматы, пр. Абая, 10', 2, 12, 'РОССИЯ', 'КАЗАХСТАН', 'RU', 'KZ', "
                       "'RUB', 150000, 'А123ВС77', 'ООО \"Перевозчик\"', '2026-12-21 00:00:00', '50401000', 'ТГ-1', 1)"),
        {nd});
    for (int item = 1; item <= 2; ++item)
        gArchiveDb->executeScript(QStringLiteral("INSERT INTO QENDOP (ND, G32, G031, G032, G33, G312, G311, G35, G42) "
                                                 "VALUES (?, ?, 1, 1, ?, ?, 6, 1450.5, 75000)"),
                                  {nd, item, QStringLiteral("870323198%1").arg(item),
                                   item == 1 ? QStringLiteral("АВТОМОБИЛЬ ЛЕГКОВОЙ") : QStringLiteral("ЗАПАСНЫЕ ЧАСТИ")});
    std::unique_ptr<Recordset> goods = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM QENDOP WHERE ND=? "
                                                                                  "order by g32"),
                                                       Recordset::Dynaset, {nd});
    CurrentDocument::Source source;
    source.docId = [] { return 2; };
    source.nd = [nd] { return nd; };
    source.goods = [&goods] { return goods.get(); };
    CurrentDocument::setSource(source);
    {
        TdFormGeneral form;
        form.resize(720, 600);
        form.show();
        form.Form_Activate();
        for (int part : {5, 6, 4, 3, 1, 0})
            save(form.control(QStringLiteral("picFormPart_%1").arg(part)), folder,
                 QStringLiteral("declaration-part-%1-%2").arg(part).arg(size));
        form.hide();
    }
    CurrentDocument::setSource({});
}

// The journal of transit declarations over a few sample documents, with the record card beside it.
void saveJournalChooser(const QString &folder, const QString &size)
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
    CurrentDocument::Source source;
    source.docId = [] { return 2; };
    source.nd = [] { return QStringLiteral("10005000/211226/00/00012"); };
    CurrentDocument::setSource(source);
    {
        ChoiceDocForm form;
        form.PurposeOfSelection = ChoiceDocForm::PurposeOpen;
        form.nTypeArcDoc = 2;
        form.Load();
        form.resize(QApplication::primaryScreen()->availableGeometry().size() * 0.9);
        form.show();
        form.serviceAction(QStringLiteral("Показывать карточку записи"))->setChecked(true);
        save(&form, folder, QStringLiteral("journal-chooser-") + size);
        form.hide();
    }
    CurrentDocument::setSource({});
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);
    AppFolders::ensureDir(AppFolders::dataDir());
    Utilities::SetTextQuestion([](const QString &, const QString &initial) { return initial; });
    Utilities::ReadSettings();
    Utilities::PrepareDatabases();
    Utilities::OpenDatabases(true);

    const QSize screen = app.primaryScreen()->availableGeometry().size();
    const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    QENMDIForm window;
    window.resize(screen);
    window.show();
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
    ConfigForm form;
    form.show();
    for (int page = 0; page < form.ConfigTab->count(); ++page) {
        form.ConfigTab->setCurrentIndex(page);
        save(&form, folder, QStringLiteral("settings-%1-%2").arg(page).arg(size));
    }
    form.hide();

    // A sample data-entry form in the colours of the scheme: an ordinary box, a box filled
    // from a table (F5), goods boxes, and the box that has the focus.
    formHooks().ApplyControlStateColors = [](QWidget *c, bool active) { mdlColors::ApplyControlStateColors(c, active); };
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
    saveDeclarationParts(folder, size);
    saveJournalChooser(folder, size);
    Utilities::CloseDatabases();
    return 0;
}
