#pragma once

class QMenu;

// The main window registers its Edit menu ("Правка") here when it is built;
// the boxes of the document forms pop it up on a right click.
namespace EditMenuHook {

void set(QMenu *menu);
// The registered menu, or nullptr when none is registered or it is gone.
QMenu *get();

} // namespace EditMenuHook
