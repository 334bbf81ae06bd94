/*
 * Keeps a list of help viewers under increasing ids. helpContext passes a context to the first
 * listed viewer that understands it, and quit and the destructor ask each viewer to shut down.
 * Every loop walks a copy of the list, because a viewer may release itself during the call.
 */
#include "app/help/HelpManager.h"

namespace dornvale {

HelpManager::~HelpManager() {
    // A viewer may release itself while it shuts down: walk a copy.
    const QList<Entry> viewers = viewers_;
    for (const Entry& e : viewers) e.viewer->shutDown();
}

// Ids only grow and are never reused; the viewer is listed before it hears of its manager and its
// id.
int HelpManager::registerViewer(HelpViewer* viewer) {
    const int id = nextId_++;
    viewers_.append({id, viewer});
    viewer->registered(this);
    viewer->notifyId(id);
    return id;
}

void HelpManager::releaseViewer(int id) {
    // Removes every entry with this id; an unknown id changes nothing.
    viewers_.removeIf([id](const Entry& e) { return e.id == id; });
}

bool HelpManager::helpContext(int context, const QString& helpFile) {
    // Stored even when no viewer takes the context.
    helpFile_ = helpFile;
    const QList<Entry> viewers = viewers_;
    for (const Entry& e : viewers) {
        if (e.viewer->understandsContext(context, helpFile)) {
            e.viewer->displayHelpByContext(context, helpFile);
            return true;
        }
    }
    return false;
}

void HelpManager::quit() {
    const QList<Entry> viewers = viewers_;
    for (const Entry& e : viewers) e.viewer->softShutDown();
}

}  // namespace dornvale
