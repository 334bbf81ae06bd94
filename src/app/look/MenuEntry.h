// A menu entry with a picture of its own for an action that has none.
#pragma once

#include <QString>

class QAction;
class QMenu;

namespace dornvale {

// Adds to `menu` an entry with small image `image` and the action's caption that runs the
// action; the entry's object name is the action's followed by `nameSuffix`.
QAction* AddMenuEntry(QMenu* menu, QAction* action, int image, const QString& nameSuffix);

}  // namespace dornvale
