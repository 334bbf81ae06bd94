// How long the lists take to build, so that the window paints at once only for a slow one.
// A list is built without returning to the event loop: a list built within a frame reaches the
// screen as one picture with everything else, while one that takes longer shows its status text
// at once and its result as soon as it is complete.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QString>

namespace dornvale {

class ListPace {
public:
    static constexpr qint64 kFrameNs = 16'666'667;  // one frame at 60 per second

    // A list starts building; `kind` names it (its status text), and the last list of the
    // same kind tells whether this one will be slow.
    void begin(const QString& kind);
    // The list is complete.
    void end();
    bool building() const { return building_; }

    // Whether the list being built is slow: the last one of its kind took longer than a
    // frame, or this one already has.
    bool slow() const;
    // Whether the last list of `kind` took longer than a frame (false when none was built).
    bool slowKind(const QString& kind) const;

    // Measures a whole command (a search with its fallback) under `kind`.
    void record(const QString& kind, qint64 ns) { last_.insert(kind, ns); }

private:
    QElapsedTimer clock_;
    QString kind_;
    QHash<QString, qint64> last_;  // the build time of the last list of each kind, ns
    bool building_ = false;
};

}  // namespace dornvale
