/*
 * Times each list build with a monotonic clock and keeps the last duration per kind; slow()
 * compares the running or remembered time against one frame.
 */
#include "app/mainwindow/ListPace.h"

namespace dornvale {

void ListPace::begin(const QString& kind) {
    kind_ = kind;
    building_ = true;
    clock_.start();
}

void ListPace::end() {
    if (!building_) return;
    building_ = false;
    last_.insert(kind_, clock_.nsecsElapsed());
}

bool ListPace::slow() const {
    if (!building_) return false;
    return clock_.nsecsElapsed() > kFrameNs || slowKind(kind_);
}

bool ListPace::slowKind(const QString& kind) const {
    return last_.value(kind, 0) > kFrameNs;
}

}  // namespace dornvale
