#include "app/dialogs/LogoUnit.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QUrlQuery>
#include <QWindow>

#include "app/look/Metrics.h"
#include "app/look/Theme.h"

namespace dornvale {
namespace {

constexpr int kLogoWidth = 275;
constexpr int kLogoHeight = 135;

const QString kAuthorName = QStringLiteral("А. Ревин");
const QString kAuthorAddress = QStringLiteral("a.revin@example.org");
const QString kMailSubject = QStringLiteral("О программе Dornvale Vodavo");

// The hover look of the author's name: red 79, green 63, blue 188, underlined. The rule
// names the label: a rule without a selector would also reach the label's tooltip.
const QString kEMailHoverSheet =
    QStringLiteral("QLabel#LabelEMail { color: rgb(79, 63, 188); text-decoration: underline; }");

QPixmap LogoPixmap(QSize size, qreal ratio) {
    QSvgRenderer renderer(QStringLiteral(":/logo/logo.svg"));
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// A label at its place with its size, grown where a larger font would cut its text off.
void PlaceLabel(QLabel* label, const QRect& place) {
    label->setGeometry(QRect(place.topLeft(), place.size().expandedTo(label->sizeHint())));
}

// The labels lie on the logo, which is always light: they take the system's window-text
// colour while it shows on a light ground, and black on a dark desktop. A theme styles the
// windows, not the logo.
QString LogoTextColour() {
    const QPalette palette = QApplication::palette();
    return PaletteIsDark(palette) ? QStringLiteral("#000000")
                                  : palette.color(QPalette::WindowText).name();
}

QString NormalTextSheet() {
    return QStringLiteral("QLabel#LabelEMail { color: %1; text-decoration: none; }")
        .arg(LogoTextColour());
}

}  // namespace

TfrmLogo::TfrmLogo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      LogoImage(new QLabel(this)),
      VersionLabel(new QLabel(this)),
      BaseVersionLabel(new QLabel(this)),
      CopyRight(new QLabel(this)),
      LabelEMail(new QLabel(this)) {
    setObjectName(QStringLiteral("frmLogo"));
    setFixedSize(kLogoWidth, kLogoHeight);
    // Rules by name, which reach the labels and not their tooltips.
    setStyleSheet(QStringLiteral("#VersionLabel, #BaseVersionLabel, #CopyRight, #LabelEMail "
                                 "{ background: transparent; color: %1; }")
                      .arg(LogoTextColour()));

    LogoImage->setObjectName(QStringLiteral("LogoImage"));
    LogoImage->setGeometry(0, 0, kLogoWidth, kLogoHeight);
    // The picture grows with the font, as the window's texts do.
    LogoImage->setPixmap(LogoPixmap(Scaled(QSize(kLogoWidth, kLogoHeight)), devicePixelRatioF()));

    // The application's font (8 point), bold for the two version lines.
    QFont bold = font();
    bold.setBold(true);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    VersionLabel->setFont(bold);
    VersionLabel->setText(QStringLiteral("Версия: 0.94b"));
    VersionLabel->move(12, 76);
    VersionLabel->adjustSize();

    BaseVersionLabel->setObjectName(QStringLiteral("BaseVersionLabel"));
    BaseVersionLabel->setFont(bold);
    BaseVersionLabel->move(12, 91);

    CopyRight->setObjectName(QStringLiteral("CopyRight"));
    CopyRight->setText(QStringLiteral("© 2004 Dornvale Vodavo"));
    PlaceLabel(CopyRight, {10, 114, 159, 13});

    LabelEMail->setObjectName(QStringLiteral("LabelEMail"));
    LabelEMail->setText(kAuthorName);
    PlaceLabel(LabelEMail, {169, 114, 71, 13});
    LabelEMail->setCursor(Qt::PointingHandCursor);
    LabelEMail->setToolTip(QStringLiteral("Написать письмо автору"));
    LabelEMail->setMouseTracking(true);

    for (QLabel* label : {LogoImage, VersionLabel, BaseVersionLabel, CopyRight, LabelEMail}) {
        label->installEventFilter(this);
    }
    FormCreate();
    ScaleFixedLayout(*this, QSize(kLogoWidth, kLogoHeight));
}

void TfrmLogo::FormCreate() {
    BaseVersionLabel->setText(QStringLiteral("База: 08.2004"));
    BaseVersionLabel->adjustSize();
}

void TfrmLogo::ShowSplash() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
    // Let the window be mapped and exposed, handling no user input, then paint it: the
    // loader that follows does not return to the event loop.
    QDeadlineTimer deadline(2000);
    while (!(windowHandle() && windowHandle()->isExposed()) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(
            QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmLogo::CloseWindow() {
    close();
}

void TfrmLogo::ShowAbout(const QWidget* mainWindow) {
    if (mainWindow) move(mainWindow->frameGeometry().center() - rect().center());
    LabelEMailMouseLeave();
    exec();
}

QUrl TfrmLogo::MailUrl() {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(kAuthorAddress);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), kMailSubject);
    url.setQuery(query);
    return url;
}

bool TfrmLogo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LabelEMail) {
        switch (event->type()) {
            case QEvent::Enter:
            case QEvent::MouseMove:
                LabelEMailMouseMove();
                break;
            case QEvent::Leave:
                LabelEMailMouseLeave();
                break;
            default:
                break;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* widget = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint())) {
            if (watched == LabelEMail) {
                LabelEMailClick();
            } else {
                LogoImageClick();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmLogo::keyPressEvent(QKeyEvent* event) {
    // Esc closes the window when it is released (below), not when it goes down.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmLogo::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        event->accept();
        CloseWindow();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void TfrmLogo::LogoImageClick() {
    CloseWindow();
}

void TfrmLogo::LabelEMailMouseMove() {
    if (emailHovered_) return;
    emailHovered_ = true;
    LabelEMail->setStyleSheet(kEMailHoverSheet);
}

void TfrmLogo::LabelEMailMouseLeave() {
    emailHovered_ = false;
    LabelEMail->setStyleSheet(NormalTextSheet());
}

void TfrmLogo::LabelEMailClick() {
    // The result is not used: without a mail program nothing happens, and the window stays.
    QDesktopServices::openUrl(MailUrl());
}

}  // namespace dornvale
