/*
 * Keeps one program-wide pointer to a menu it does not own; QPointer turns null when the menu is
 * deleted.
 */
#include "foundation/ui/EditMenuHook.h"

#include <QMenu>
#include <QPointer>

namespace EditMenuHook {

namespace {
QPointer<QMenu> gEditMenu;
}

void set(QMenu *menu)
{
    gEditMenu = menu;
}

QMenu *get()
{
    return gEditMenu.data();
}

} // namespace EditMenuHook
