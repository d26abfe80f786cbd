#pragma once

class QWidget;

// Esc on an open drop-down list of `window` closes the list alone. Without
// this, a window whose Cancel has Esc as its shortcut closes as well: the list
// closes while the shortcut is looked up, which then finds the window active.
// Takes the lists the window holds when it is called.
void closeListsAloneOnEscape(QWidget* window);
