#include "app/help/HelpEngineControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QLibraryInfo>
#include <QScreen>
#include <QSqlDatabase>
#include <QTranslator>
#include <QWindow>

#include "app/help/HelpWindow.h"
#include "data/AtomicFile.h"

namespace dornvale {

namespace {

// Qt's own texts of the help widgets (the search field and its results) in Russian.
void InstallHelpTranslation() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qt_help_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

HelpEngineControl::HelpEngineControl() : HelpEngineControl(Options()) {}

HelpEngineControl::HelpEngineControl(Options options) : options_(std::move(options)) {}

HelpEngineControl::~HelpEngineControl() {
    closeAll();
}

bool HelpEngineControl::canStart() {
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
}

QString HelpEngineControl::privateFolder() const {
    return folder_ ? QFile::decodeName(folder_->path().c_str()) : QString();
}

void HelpEngineControl::htmlHelp(QWidget* owner, const QString& file, HelpCommand command,
                                 const QVariant& data) {
    if (command == HelpCommand::CloseAll) {
        closeAll();
        return;
    }
    QString helpFile = file;
    QString topic;
    if (command == HelpCommand::DisplayTopic) {
        const qsizetype sep = file.indexOf(u"::/");
        if (sep < 0) return;
        helpFile = file.left(sep);
        topic = file.mid(sep + 3);
    }
    if (!open(helpFile)) return;

    switch (command) {
        case HelpCommand::DisplayTopic: {
            const QUrl url = topicUrl(topic);
            if (engine_->fileData(url).isEmpty()) return;
            present(owner, [&] { window_->showTopic(url); });
            break;
        }
        case HelpCommand::DisplayToc:
            present(owner, [&] { window_->showContents(); });
            break;
        case HelpCommand::DisplayIndex:
            present(owner, [&] { window_->showIndex(data.toString()); });
            break;
        case HelpCommand::HelpContext: {
            // The context numbers are identifiers inside the help file.
            const QList<QHelpLink> links =
                engine_->documentsForIdentifier(QString::number(data.toInt()));
            if (links.isEmpty()) return;
            present(owner, [&] { window_->showTopic(links.first().url); });
            break;
        }
        case HelpCommand::CloseAll:
            break;
    }
}

bool HelpEngineControl::open(const QString& helpFile) {
    if (!QFileInfo(helpFile).isFile()) return false;
    if (!engine_ && !start()) {
        closeAll();
        if (options_.reportError)
            options_.reportError(QStringLiteral("Невозможно создать файл справки!"));
        return false;
    }
    if (!window_) window_ = std::make_unique<HelpWindow>(engine_.get());
    return true;
}

bool HelpEngineControl::start() {
    InstallHelpTranslation();
    // An unusable TMPDIR gives no temporary path at all: never fall back to the current folder.
    const QString temp = QDir::tempPath();
    if (temp.isEmpty() || !QFileInfo(temp).isAbsolute()) return false;
    folder_ =
        std::make_unique<TemporaryFolder>(QFile::encodeName(temp).toStdString(), "dornvale-help-");
    if (folder_->path().empty()) return false;
    const QString folder = privateFolder();

    // The private copy, straight from the program's own bytes.
    QFile source(options_.source);
    if (!source.open(QIODevice::ReadOnly)) return false;
    const QString copy = folder + QStringLiteral("/help.qch");
    QFile target(copy);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    const QByteArray bytes = source.readAll();
    if (target.write(bytes) != bytes.size() || !target.flush()) return false;
    target.close();

    engine_ = std::make_unique<QHelpEngine>(folder + QStringLiteral("/help.qhc"));
    engine_->setReadOnly(false);
    engine_->setUsesFilterEngine(true);
    if (!engine_->setupData()) return false;
    namespace_ = QHelpEngineCore::namespaceName(copy);
    if (namespace_.isEmpty() || !engine_->registerDocumentation(copy)) return false;
    engine_->searchEngine()->scheduleIndexDocumentation();
    const QList<QUrl> files = engine_->files(namespace_, QString());
    virtualFolder_ = files.isEmpty() ? QString() : files.first().path().section(u'/', 1, 1);
    return true;
}

QUrl HelpEngineControl::topicUrl(const QString& topic) const {
    QUrl url;
    url.setScheme(QStringLiteral("qthelp"));
    url.setHost(namespace_);
    url.setPath(u'/' + virtualFolder_ + u'/' + topic);
    return url;
}

void HelpEngineControl::present(QWidget* owner, const std::function<void()>& show) {
    // The help window is owned by the owner's window: the window system keeps it above that
    // window, also after a dialog it was opened from has gone. The owner is told to the
    // window system when the window is shown, so it is set before.
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (ownerWindow == window_.get()) ownerWindow = nullptr;
    window_->winId();
    QWindow* handle = window_->windowHandle();
    QWindow* ownerHandle = ownerWindow ? ownerWindow->windowHandle() : nullptr;
    if (!window_->isVisible()) {
        handle->setTransientParent(ownerHandle);
        if (!placed_) placeOver(ownerWindow);
    }
    show();
    // While a modal dialog is open, the help window counts as that dialog's, so that the
    // dialog does not block it; only Qt's modality sees this, not the window system.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->window() != window_.get())
        handle->setTransientParent(modal->window()->windowHandle());
    else
        handle->setTransientParent(ownerHandle);
}

void HelpEngineControl::placeOver(QWidget* ownerWindow) {
    // First showing: centred on the owner, or on the screen, and cut to the screen.
    placed_ = true;
    QScreen* screen = ownerWindow ? ownerWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect over =
        ownerWindow && ownerWindow->isVisible() ? ownerWindow->frameGeometry() : area;
    // The frame around the inside, as the window system draws it (none known yet: none).
    const QSize border = window_->frameGeometry().size() - window_->size();
    const QRect frame = HelpWindowFrame(window_->size() + border, area, over);
    window_->resize(frame.size() - border);
    window_->move(frame.topLeft());
}

void HelpEngineControl::closeAll() {
    window_.reset();
    placed_ = false;
    engine_.reset();
    folder_.reset();
    namespace_.clear();
    virtualFolder_.clear();
}

}  // namespace dornvale
