#pragma once

#include <QHash>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

// The menu bar and the toolbar of the main window. Every item, separator,
// sub-menu and button is a QAction whose objectName is the item's name; an
// item of a control array carries its index after "_" ("mnuFileOpen_1").
namespace QENMDIFormMenus {

struct Items
{
    QHash<QString, QAction *> actions;
    QHash<QString, QMenu *> menus; // the menus and sub-menus by name
    QToolBar *toolbar = nullptr;
    QWidget *goodsPanel = nullptr; // Picture1
};

// Builds the six menus into window's menu bar and the toolbar pctToolbar.
Items Build(QMainWindow *window);

} // namespace QENMDIFormMenus
