// What the window tests share: the shipped directory, loaded once per test program, and the
// application set up as the program sets it up.
#pragma once

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolBar>
#include <initializer_list>
#include <memory>

#include "app/look/AppSetup.h"
#include "data/LoadDataBase.h"

namespace dornvale::test {

inline std::shared_ptr<const Directory> shippedDirectory() {
    static const auto directory =
        std::make_shared<const Directory>(LoadDataBase(ResourceSet::embedded(), nullptr));
    return directory;
}

// A named part of a window (a control, an action, a menu), found by its object name; a test
// that asks for a part the window lacks stops at once.
template <typename T>
T* child(const QObject& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    if (!found) qFatal("no child %s", qPrintable(name));
    return found;
}
template <typename T>
T* child(const QObject& parent, const char* name) {
    return child<T>(parent, QString::fromLatin1(name));
}

inline void setUpApplication() {
    static bool done = false;
    if (done) return;
    done = true;
    QApplication::setQuitOnLastWindowClosed(false);
    InstallTranslations(*qApp);
    ApplyApplicationFont(*qApp);
}

}  // namespace dornvale::test

namespace dornvale::test {

// UTF-8 literals as a list of texts, for comparisons.
inline QStringList texts(std::initializer_list<const char*> utf8) {
    QStringList out;
    for (const char* s : utf8) out << QString::fromUtf8(s);
    return out;
}

}  // namespace dornvale::test
