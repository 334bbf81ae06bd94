/*
 * Builds a separate menu entry with its own small image and the action's caption, whose trigger
 * runs the existing action.
 */
#include "app/look/MenuEntry.h"

#include <QAction>
#include <QMenu>

#include "app/look/Images.h"

namespace dornvale {

QAction* AddMenuEntry(QMenu* menu, QAction* action, int image, const QString& nameSuffix) {
    QAction* entry = menu->addAction(SmallImage(image), action->text());
    entry->setObjectName(action->objectName() + nameSuffix);
    QObject::connect(entry, &QAction::triggered, action, [action] { action->trigger(); });
    return entry;
}

}  // namespace dornvale
