/*
 * Prepares the application once, before any window exists: Qt's Russian catalogue, an
 * application-wide event filter that gives line edits a fixed Russian context menu, and the
 * application font. The filter sees the events of every object but acts only on context-menu
 * events of line edits with the default policy. It builds a fresh menu for each request, and that
 * menu deletes itself when it closes.
 */
#include "app/look/AppSetup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFont>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTranslator>

#include "app/look/Metrics.h"

namespace dornvale {
namespace {

// The edit fields' context menu reads "Отменить", "Вырезать", "Копировать", "Вставить",
// "Удалить", "Выделить все" and nothing more: Qt's catalogue words some of these otherwise
// and adds a redo entry, so the menu is built here, with Qt's rules for what is enabled.
class EditMenu : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false lets every other event through untouched.
        if (event->type() != QEvent::ContextMenu) return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // A field with its own menu policy keeps its own menu.
        if (!edit || edit->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
        QMenu* menu = build(edit);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        // The event is consumed, so the field does not open Qt's menu as well.
        return true;
    }

private:
    static QMenu* build(QLineEdit* edit) {
        // The edit is the menu's parent, so the menu goes with the field; WA_DeleteOnClose frees
        // it sooner, as soon as it closes.
        auto* menu = new QMenu(edit);
        menu->setObjectName(QStringLiteral("EditMenu"));
        const bool writable = !edit->isReadOnly();
        const bool selected = edit->hasSelectedText();
        // Cut and copy need normal echo, so hidden or password text is never put on the clipboard.
        const bool plain = edit->echoMode() == QLineEdit::Normal;
        // The actions run after the menu has opened, when the field may be gone; the guarded
        // pointer turns a click in that case into nothing.
        const QPointer<QLineEdit> target(edit);
        // The lambda refers to menu and edit by reference, and is used only while build runs.
        const auto add = [&](const char* text, bool enabled, void (QLineEdit::*run)()) {
            QAction* a = menu->addAction(QString::fromUtf8(text));
            a->setEnabled(enabled);
            QObject::connect(a, &QAction::triggered, edit, [target, run] {
                if (target) (target.data()->*run)();
            });
        };
        add("Отменить", writable && edit->isUndoAvailable(), &QLineEdit::undo);
        menu->addSeparator();
        add("Вырезать", writable && selected && plain, &QLineEdit::cut);
        // QLineEdit::copy is a const member, so it cannot go through add's pointer type and is
        // connected by hand.
        QAction* copy = menu->addAction(QStringLiteral("Копировать"));
        copy->setEnabled(selected && plain);
        QObject::connect(copy, &QAction::triggered, edit, [target] {
            if (target) target->copy();
        });
        const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
        add("Вставить", writable && clip && clip->hasText(), &QLineEdit::paste);
        add("Удалить", writable && selected, &QLineEdit::del);
        menu->addSeparator();
        // Select all is offered only when some text is left unselected.
        add("Выделить все", !edit->text().isEmpty() && edit->selectedText() != edit->text(),
            &QLineEdit::selectAll);
        return menu;
    }
};

}  // namespace

void InstallTranslations(QApplication& app) {
    // The translator belongs to the application and is installed only when the catalogue was
    // found.
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // A single filter on the application also covers line edits created later.
    app.installEventFilter(new EditMenu(&app));
}

void ApplyApplicationFont(QApplication& app) {
    // The size the user chose for the desktop, where it is larger: a choice for readability.
    const int pixels = ProgramFontPixels(app.font());
    // The family list tries Liberation Sans and then DejaVu Sans; the style hint lets the font
    // system pick another sans font when neither is installed.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    // A pixel size, not a point size, so the font matches the pixel-based layout whatever the
    // screen's dots per inch.
    font.setPixelSize(pixels);
    app.setFont(font);
}

}  // namespace dornvale
