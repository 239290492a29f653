// The bare side of the start-up benchmark: a plain Qt Widgets program that does what any start has to do.
// It opens the databases named on its command line as the program opens them, reads the settings file,
// and shows a main window with a menu bar and a toolbar of the items a menu file lists (bench_startup
// writes it from the program's own menus), then writes its processor time up to the first paint and ends.
// It links Qt Widgets and SQLite only.
#include "../BenchClock.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include <sqlite3.h>

#include <vector>

namespace {

// Opens one database as the program opens it: WAL journal, normal syncing, foreign keys, its schema read.
bool openLikeTheProgram(const QString &path, sqlite3 *&db)
{
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    const char *const pragmas = "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                                "SELECT count(*) FROM sqlite_master;";
    return sqlite3_exec(db, pragmas, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The processor time up to the shown main window, for the parent to read (as the program writes it).
void writeShownTime()
{
    QFile file(qEnvironmentVariable("ZILMOR_SHOWN_CPU_FILE"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray::number(bench::cpuMs(), 'f', 3));
}

// Ends the program once its window has been painted: the time is written at the next turn of the event
// loop, after the paint has been flushed to the screen.
class TakeTimeWhenPainted : public QObject
{
public:
    explicit TakeTimeWhenPainted(QWidget *window) : m_window(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, qApp, [] {
                writeShownTime();
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_painted = false;
};

// The panel of three labels the program's toolbar holds between its buttons.
QWidget *panel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(panel));
    layout->addWidget(new QLabel(QStringLiteral("/"), panel));
    layout->addWidget(new QLabel(panel));
    return panel;
}

// The menus and the toolbar, one item a line, its fields apart by tabs: "menu", "sub" and "end" open and
// close menus, "item" has a caption and a shortcut, "line" is a separator; "button" has a text and a tip,
// "gap" separates buttons and "panel" is the panel of labels.
bool build(QMainWindow &window, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::vector<QMenu *> menus;
    QToolBar *toolbar = nullptr;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('\t'));
        const QString &kind = f.at(0);
        if (kind == QLatin1String("menu")) {
            menus.assign(1, window.menuBar()->addMenu(f.value(1)));
        } else if (kind == QLatin1String("sub") && !menus.empty()) {
            menus.push_back(menus.back()->addMenu(f.value(1)));
        } else if (kind == QLatin1String("end") && !menus.empty()) {
            menus.pop_back();
        } else if (kind == QLatin1String("item") && !menus.empty()) {
            QAction *action = menus.back()->addAction(f.value(1));
            if (!f.value(2).isEmpty())
                action->setShortcut(QKeySequence(f.value(2), QKeySequence::PortableText));
        } else if (kind == QLatin1String("line") && !menus.empty()) {
            menus.back()->addSeparator();
        } else {
            if (!toolbar) {
                toolbar = window.addToolBar(QStringLiteral("toolbar"));
                toolbar->setMovable(false);
            }
            if (kind == QLatin1String("button"))
                toolbar->addAction(f.value(1))->setToolTip(f.value(2));
            else if (kind == QLatin1String("gap"))
                toolbar->addSeparator();
            else if (kind == QLatin1String("panel"))
                toolbar->addWidget(panel(toolbar));
        }
    }
    return true;
}

// As large as the program's main window: 1024 x 768, kept inside the screen's work area.
void placeInsideWorkArea(QMainWindow &window)
{
    const QRect area = window.screen()->availableGeometry();
    window.resize(std::min(1024, area.width()), std::min(768, area.height()));
    window.move(std::max(window.x(), area.x()), std::max(window.y(), area.y()));
}

} // namespace

// Its arguments: the menu file (*.menus), the settings file (*.reg) and the databases.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::vector<sqlite3 *> open;
    QString menus;
    qint64 settingsBytes = 0;
    for (int i = 1; i < argc; ++i) {
        const QString path = QFile::decodeName(argv[i]);
        if (path.endsWith(QLatin1String(".menus"))) {
            menus = path;
        } else if (path.endsWith(QLatin1String(".reg"))) {
            QFile settings(path);
            if (!settings.open(QIODevice::ReadOnly))
                return 2;
            settingsBytes += QString::fromUtf8(settings.readAll()).size();
        } else {
            sqlite3 *db = nullptr;
            if (!openLikeTheProgram(path, db))
                return 3;
            open.push_back(db);
        }
    }
    QMainWindow window;
    if (!build(window, menus))
        return 4;
    placeInsideWorkArea(window);
    TakeTimeWhenPainted whenPainted(&window);
    window.show();
    const int result = app.exec();
    for (sqlite3 *db : open)
        sqlite3_close(db);
    return settingsBytes >= 0 ? result : 5;
}
