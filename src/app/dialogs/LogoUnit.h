// frmLogo: the small borderless window with the program's logo, its version, the date of
// its database, a copyright caption and the author's name. It is the splash window while
// the program starts and the about window afterwards.
#pragma once

#include <QDialog>
#include <QUrl>

class QLabel;

namespace dornvale {

class TfrmLogo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogo(QWidget* parent = nullptr);

    // The splash: centred on the desktop, shown without being modal and painted at once,
    // so that it is on screen before the long work that follows. No user input is handled
    // meanwhile.
    void ShowSplash();
    // Hides the window (the splash, or the about window).
    void CloseWindow();
    // The about window: modal, centred on `mainWindow` at every showing.
    void ShowAbout(const QWidget* mainWindow);

    // The mail link that a click on the author's name hands to the desktop.
    static QUrl MailUrl();

    QLabel* LogoImage;
    QLabel* VersionLabel;
    QLabel* BaseVersionLabel;
    QLabel* CopyRight;
    QLabel* LabelEMail;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void LogoImageClick();
    void LabelEMailMouseMove();
    void LabelEMailMouseLeave();
    void LabelEMailClick();

    bool emailHovered_ = false;
};

}  // namespace dornvale
