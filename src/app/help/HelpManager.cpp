#include "app/help/HelpManager.h"

namespace dornvale {

HelpManager::~HelpManager() {
    // A viewer may release itself while it shuts down: walk a copy.
    const QList<Entry> viewers = viewers_;
    for (const Entry& e : viewers) e.viewer->shutDown();
}

int HelpManager::registerViewer(HelpViewer* viewer) {
    const int id = nextId_++;
    viewers_.append({id, viewer});
    viewer->registered(this);
    viewer->notifyId(id);
    return id;
}

void HelpManager::releaseViewer(int id) {
    viewers_.removeIf([id](const Entry& e) { return e.id == id; });
}

bool HelpManager::helpContext(int context, const QString& helpFile) {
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

bool HelpManager::helpKeyword(const QString& keyword, const QString& helpFile) {
    helpFile_ = helpFile;
    struct Offer {
        HelpViewer* viewer;
        QString helpString;
    };
    QList<Offer> offers;
    const QList<Entry> viewers = viewers_;
    for (const Entry& e : viewers) {
        if (e.viewer->understandsKeyword(keyword) <= 0) continue;
        for (const QString& s : e.viewer->helpStrings(keyword)) offers.append({e.viewer, s});
    }
    if (offers.isEmpty()) return false;
    qsizetype chosen = 0;
    if (offers.size() > 1 && selector_) {
        QStringList strings;
        for (const Offer& o : offers) strings.append(o.helpString);
        chosen = selector_->selectKeyword(strings);
        if (chosen < 0 || chosen >= offers.size()) return false;
    }
    offers[chosen].viewer->showHelp(offers[chosen].helpString);
    return true;
}

bool HelpManager::helpTopic(const QString& topic, const QString& helpFile) {
    helpFile_ = helpFile;
    const QList<Entry> viewers = viewers_;
    for (const Entry& e : viewers) {
        if (e.viewer->understandsTopic(topic)) {
            e.viewer->displayTopic(topic);
            return true;
        }
    }
    return false;
}

bool HelpManager::showTableOfContents(const QString& helpFile) {
    helpFile_ = helpFile;
    QList<HelpViewer*> able;
    const QList<Entry> viewers = viewers_;
    for (const Entry& e : viewers) {
        if (e.viewer->canShowTableOfContents()) able.append(e.viewer);
    }
    if (able.isEmpty()) return false;
    qsizetype chosen = 0;
    if (able.size() > 1 && selector_) {
        QStringList names;
        for (HelpViewer* v : able) names.append(v->viewerName());
        chosen = selector_->tableOfContents(names);
        if (chosen < 0 || chosen >= able.size()) return false;
    }
    able[chosen]->showTableOfContents();
    return true;
}

void HelpManager::quit() {
    const QList<Entry> viewers = viewers_;
    for (const Entry& e : viewers) e.viewer->softShutDown();
}

}  // namespace dornvale
