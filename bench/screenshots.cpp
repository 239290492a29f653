// Pictures of the main window with its menus and of every page of the settings
// dialog, for looking at them (run by scripts/screenshots under Xvfb).
#include "foundation/system/AppFolders.h"
#include "shell/app/QENMDIForm.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/ConfigForm.h"
#include "shell/settings/UtilitiesSettings.h"

#include "foundation/ui/FormHooks.h"
#include "foundation/ui/mdlColors.h"
#include "foundation/ui/zavUtilitiesAdd.h"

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
    Utilities::CloseDatabases();
    return 0;
}
