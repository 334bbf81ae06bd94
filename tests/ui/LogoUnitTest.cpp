// frmLogo: what closes it and what does not, the author's link (hover look and mail
// hand-off), and where the about window opens.
#include <QDesktopServices>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "app/dialogs/LogoUnit.h"
#include "support/UiFixtures.h"

using dornvale::TfrmLogo;

// Catches the URLs handed to the desktop.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    // Registering this object for the mailto scheme routes each mailto URL passed to
    // QDesktopServices::openUrl to the openUrl slot instead of the desktop, so a test can inspect
    // the URL and no mail program starts. The destructor removes the handler so it never outlives
    // the catcher.
    MailCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "openUrl"); }
    ~MailCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    // The caught URLs, in the order they arrived.
    QList<QUrl> urls;
public slots:
    void openUrl(const QUrl& url) { urls.append(url); }
};

// Pixels of the widget's rendering in the hover colour (red 79, green 63, blue 188).
static int HoverPixels(QWidget* widget) {
    // The widget is grabbed as it renders now, so hover changes show up in the count once the
    // enter or leave event has been handled.
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel must lie within 11 of the hover colour, so softened text edges count
            // only when close to it. For example, (85, 60, 190) counts, and (95, 63, 188) does not
            // because red is 16 away.
            if (qAbs(c.red() - 79) < 12 && qAbs(c.green() - 63) < 12 && qAbs(c.blue() - 188) < 12) {
                ++count;
            }
        }
    }
    return count;
}

// The tooltip on screen, if any.
static QLabel* VisibleTip() {
    // The tooltip is found by its object name among the top-level widgets. A hidden one is
    // skipped, so a tooltip left over from earlier is not mistaken for the current one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible())
            return qobject_cast<QLabel*>(w);
    return nullptr;
}

class LogoUnitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { dornvale::test::setUpApplication(); }

    void showsItsTextsAtTheirPlaces() {
        TfrmLogo frmLogo;
        // The object name, the fixed size and the missing frame are checked first, since the label
        // positions below are measured in this 275 by 135 window.
        QCOMPARE(frmLogo.objectName(), QStringLiteral("frmLogo"));
        QCOMPARE(frmLogo.size(), QSize(275, 135));
        QVERIFY(frmLogo.windowFlags() & Qt::FramelessWindowHint);
        // An empty expected text means the label's content is only required to be non-empty and to
        // fit, not to match exactly.
        const struct {
            const char* name;
            QPoint place;
            QString text;
        } labels[] = {
            {"VersionLabel", {12, 76}, QStringLiteral("Версия: 0.94b")},
            {"BaseVersionLabel", {12, 91}, QStringLiteral("База: 08.2004")},
            {"CopyRight", {10, 114}, {}},
            {"LabelEMail", {169, 114}, {}},
        };
        for (const auto& expected : labels) {
            auto* label = frmLogo.findChild<QLabel*>(QLatin1String(expected.name));
            QVERIFY2(label, expected.name);
            QCOMPARE(label->pos(), expected.place);
            QVERIFY(!label->text().isEmpty());
            if (!expected.text.isEmpty()) QCOMPARE(label->text(), expected.text);
            // Nothing is cut off: each text fits the window.
            QVERIFY(frmLogo.rect().contains(label->geometry()));
            // The width check catches text that would be clipped at the label's right edge even
            // when the label itself lies inside the window.
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        }
        auto* logo = frmLogo.findChild<QLabel*>(QStringLiteral("LogoImage"));
        QVERIFY(logo && !logo->pixmap().isNull());
        QCOMPARE(frmLogo.LabelEMail->toolTip(), QStringLiteral("Написать письмо автору"));
        QCOMPARE(frmLogo.LabelEMail->cursor().shape(), Qt::PointingHandCursor);
    }

    void escapeClosesWhenReleasedOtherKeysDoNothing() {
        TfrmLogo frmLogo;
        frmLogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frmLogo));
        // Keys that usually act on dialogs are each clicked in turn, and the window stays open
        // after every one.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_A, Qt::Key_F1}) {
            QTest::keyClick(&frmLogo, key);
            QVERIFY2(frmLogo.isVisible(), qPrintable(QKeySequence(key).toString()));
        }
        // The window must survive the press and close only on the release, so the test checks
        // visibility between the two halves of the key stroke.
        QTest::keyPress(&frmLogo, Qt::Key_Escape);
        QVERIFY(frmLogo.isVisible());
        QTest::keyRelease(&frmLogo, Qt::Key_Escape);
        QVERIFY(!frmLogo.isVisible());
    }

    // Each row names one label whose left click closes the window, and the author's link is not
    // among them.
    void clickOnThePictureOrATextCloses_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"LogoImage", "VersionLabel", "BaseVersionLabel", "CopyRight"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }
    void clickOnThePictureOrATextCloses() {
        QFETCH(QString, name);
        // A catcher is installed here too, to prove that closing clicks hand nothing to the
        // desktop.
        MailCatcher mail;
        TfrmLogo frmLogo;
        frmLogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frmLogo));
        auto* widget = frmLogo.findChild<QLabel*>(name);
        // A right click leaves the window open, so only the left button closes it.
        QTest::mouseClick(widget, Qt::RightButton);
        QVERIFY(frmLogo.isVisible());
        QTest::mouseClick(widget, Qt::LeftButton);
        QVERIFY(!frmLogo.isVisible());
        QVERIFY(mail.urls.isEmpty());
    }

    void clickOnTheAuthorHandsTheDesktopAMailAndStaysOpen() {
        MailCatcher mail;
        TfrmLogo frmLogo;
        frmLogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frmLogo));
        // The author's link hands over a mail, where the other labels close the window.
        QTest::mouseClick(frmLogo.LabelEMail, Qt::LeftButton);
        QVERIFY(frmLogo.isVisible());
        QCOMPARE(mail.urls.size(), 1);
        const QUrl url = mail.urls.first();
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QVERIFY(url.path().endsWith(QLatin1String("@example.org")));
        // The subject is compared in its decoded form here, and its encoded form is checked
        // separately below.
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("О программе Dornvale Vodavo"));
        // Encoded for the desktop: no raw space or Cyrillic byte in the text handed over.
        const QByteArray encoded = url.toEncoded();
        QVERIFY(encoded.endsWith(
            "?subject=%D0%9E%20%D0%BF%D1%80%D0%BE%D0%B3%D1%80%D0%B0%D0%BC%D0%BC%D0%B5%20"
            "Dornvale%20Vodavo"));
    }

    void authorsNameTurnsBlueVioletAndUnderlinedUnderTheMouse() {
        TfrmLogo frmLogo;
        frmLogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frmLogo));
        QLabel* name = frmLogo.LabelEMail;
        QCOMPARE(HoverPixels(name), 0);
        // A synthesized enter event is sent straight to the label, so the hover look appears
        // without moving a real pointer. The local, scene and global positions all refer to the
        // point (5, 5).
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), name->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(name, &enter);
        QVERIFY(HoverPixels(name) > 10);
        QVERIFY(name->font().underline());
        // Its hint meanwhile is drawn as every hint is: not in the hover look.
        QToolTip::showText(name->mapToGlobal(QPoint(5, 5)), name->toolTip(), name);
        QLabel* tip = nullptr;
        // QTRY_VERIFY polls for the tooltip, since it may appear only after further events are
        // processed.
        QTRY_VERIFY((tip = VisibleTip()));
        tip->ensurePolished();
        QVERIFY(!tip->font().underline());
        QVERIFY(tip->palette().color(QPalette::WindowText) != QColor(79, 63, 188));
        QToolTip::hideText();
        // A leave event must undo both the colour and the underline and restore the application's
        // text colour.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(name, &leave);
        QCOMPARE(HoverPixels(name), 0);
        QVERIFY(!name->font().underline());
        QCOMPARE(name->palette().color(QPalette::WindowText),
                 QApplication::palette().color(QPalette::WindowText));
    }

    void aboutWindowIsModalAndCentredOnTheMainWindowEveryTime() {
        QMainWindow main;
        main.setGeometry(100, 120, 700, 500);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        TfrmLogo frmLogo(&main);
        frmLogo.ShowSplash();
        QVERIFY(frmLogo.isVisible());
        QVERIFY(!frmLogo.isModal());
        frmLogo.CloseWindow();
        QVERIFY(!frmLogo.isVisible());

        // Two main-window positions show that the about window is centred afresh on each call
        // rather than keeping its first place.
        for (const QPoint mainPos : {QPoint(100, 120), QPoint(300, 50)}) {
            main.move(mainPos);
            QPoint centreOffset;
            bool wasModal = false;
            // ShowAbout blocks in its modal loop, so this zero-delay timer runs inside it. The
            // timer records modality and the centre offset, then closes the window with an Escape
            // press and release so ShowAbout returns.
            QTimer::singleShot(0, &frmLogo, [&] {
                wasModal = QApplication::activeModalWidget() == &frmLogo;
                // The offset is taken against the main window's frame geometry, so its frame is
                // included in the centre.
                centreOffset = frmLogo.geometry().center() - main.frameGeometry().center();
                QTest::keyPress(&frmLogo, Qt::Key_Escape);
                QTest::keyRelease(&frmLogo, Qt::Key_Escape);
            });
            frmLogo.ShowAbout(&main);
            QVERIFY(wasModal);
            // A Manhattan distance of up to 2 pixels allows for rounding when the odd half of a
            // size is split.
            QVERIFY2(
                centreOffset.manhattanLength() <= 2,
                qPrintable(QStringLiteral("%1,%2").arg(centreOffset.x()).arg(centreOffset.y())));
            QVERIFY(!frmLogo.isVisible());
        }
    }
};

QTEST_MAIN(LogoUnitTest)
#include "LogoUnitTest.moc"
