// Balloon texts and the program's own pop-up: what shows when the session bus has no
// notification service.
#include <QApplication>
#include <QDBusConnection>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include "app/tray/BalloonPopup.h"
#include "app/tray/BalloonPresenter.h"
#include "app/tray/BalloonText.h"

using namespace dornvale;

namespace {

// The exact-search hint: three lines joined by LF CR, 208 bytes in Windows-1251 and 383 in
// UTF-8, so a cut that counts UTF-8 bytes would lose its end.
QString exactSearchHint() {
    return QStringLiteral(
        "Если включен точный поиск, будут найдены только абоненты с полным совпадением "
        "искомых полей.\n\rПримечание: внимательно создавайте запрос — неправильный запрос не "
        "даст результатов!\n\rСм. также раздел \"Расширенный поиск\" справки");
}

// The socket path does not exist, so this connection never connects. A presenter given it finds no
// notification service and uses its own pop-up window, which these tests inspect.
QDBusConnection noBus() {
    return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                         QStringLiteral("no-bus"));
}

// Pixels of `image` that differ from its commonest colour: the text drawn on it.
int InkPixels(const QImage& image) {
    // The most frequent colour is taken as the background. Only pixels whose grey level differs
    // from it by more than 60 count, so faint antialiasing fringes are left out: black on white
    // counts, a pale grey of 220 does not.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), ground = it.key();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            ink += std::abs(qGray(p) - qGray(ground)) > 60 ? 1 : 0;
        }
    return ink;
}

}  // namespace

// Each slot is one test, and each `_data` slot supplies the table rows for the slot of the same
// name.
class BalloonTest : public QObject {
    Q_OBJECT
private slots:
    void cutCountsWindows1251Bytes_data();
    void cutCountsWindows1251Bytes();
    void lineBreaksBecomeLineFeeds_data();
    void lineBreaksBecomeLineFeeds();

    void popupShowsCutTextsAndReplacesTheLastBalloon();
    void popupIsRemovedByHideClickAndTime();
    void popupIsAFocuslessToolWindowAtTheWorkAreaCorner();
    void popupShowsEachKindsIcon();
    void popupBreaksALongWordAndShowsEveryCharacter();
};

// The cut counts Windows-1251 bytes. A character outside the code page counts as one, so with a
// limit of 3 'a', 'b' and the surrogate pair fill it and only 'c' is dropped.
void BalloonTest::cutCountsWindows1251Bytes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("expected");

    // 'Ж' is one byte in Windows-1251 but two in UTF-8, so cutting 70 of them at 63 bytes keeps 63
    // letters, not 31.
    const QString title70 = QString(70, QChar(u'Ж'));
    const QString text300 = QString(300, QChar(u'я'));
    QTest::newRow("title of 70 keeps 63") << title70 << 63 << title70.left(63);
    QTest::newRow("text of 300 keeps 255") << text300 << 255 << text300.left(255);
    QTest::newRow("exact 63 stays") << title70.left(63) << 63 << title70.left(63);
    QTest::newRow("208-byte hint stays whole") << exactSearchHint() << 255 << exactSearchHint();
    // "\n\r" counts as two bytes: 'a', 'b', '\n' and '\r' fill the limit of 4.
    QTest::newRow("line break counts two")
        << QStringLiteral("ab\n\rcd") << 4 << QStringLiteral("ab\n\r");
    // A character outside the code page is one character: its surrogates stay together.
    QTest::newRow("surrogate pair not split")
        << (QStringLiteral("ab") + QString::fromUcs4(U"\U0001F4DE") + QStringLiteral("c")) << 3
        << (QStringLiteral("ab") + QString::fromUcs4(U"\U0001F4DE"));
    QTest::newRow("empty") << QString() << 63 << QString();
}

void BalloonTest::cutCountsWindows1251Bytes() {
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    QFETCH(QString, expected);
    QCOMPARE(CutToCp1251Bytes(text, maxBytes), expected);
}

void BalloonTest::lineBreaksBecomeLineFeeds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LF CR") << QStringLiteral("a\n\rb\n\rc") << QStringLiteral("a\nb\nc");
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb");
    // Pairs are read from the left. "\r\n\r\n" is CR LF twice, so it gives two breaks, not CR,
    // then LF CR, then LF.
    QTest::newRow("two CR LF are two breaks")
        << QStringLiteral("a\r\n\r\nb") << QStringLiteral("a\n\nb");
    QTest::newRow("lone CR and LF") << QStringLiteral("a\rb\nc") << QStringLiteral("a\nb\nc");
    QTest::newRow("LF LF stays two") << QStringLiteral("a\n\nb") << QStringLiteral("a\n\nb");
}

void BalloonTest::lineBreaksBecomeLineFeeds() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(BalloonLines(text), expected);
}

void BalloonTest::popupShowsCutTextsAndReplacesTheLastBalloon() {
    BalloonPresenter balloons(noBus());
    // Before the first show, popup() may be null, so the check accepts either no window or a
    // hidden one.
    balloons.hide();  // nothing shows: harmless
    QVERIFY(!balloons.popup() || !balloons.popup()->isVisible());

    const QString title70 = QString(70, QChar(u'Т'));
    // The presenter cuts the texts itself: the title to 63 bytes and the text to 255, as in the
    // cut tests.
    balloons.show(title70, QString(300, QChar(u'т')), BalloonKind::Information);
    BalloonPopup* popup = balloons.popup();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->title(), title70.left(63));
    QCOMPARE(popup->text(), QString(255, QChar(u'т')));

    balloons.show(QStringLiteral("Включен Точный поиск"), exactSearchHint(), BalloonKind::Warning);
    QCOMPARE(balloons.popup(), popup);  // one balloon at a time, in one window
    QCOMPARE(popup->title(), QStringLiteral("Включен Точный поиск"));
    QCOMPARE(popup->kind(), BalloonKind::Warning);
    // The hint's two LF CR breaks become single LFs, which gives three lines.
    QCOMPARE(popup->text().split(u'\n').size(), 3);
    QVERIFY(popup->text().endsWith(QStringLiteral("\"Расширенный поиск\" справки")));
    // Three lines need room for three lines: the window grew to show them all.
    const auto* label = popup->findChild<QLabel*>(QStringLiteral("balloonText"));
    QVERIFY(label);
    // The label must be tall enough for three line spacings, and the window must reach the label's
    // bottom edge.
    QVERIFY(label->height() >= 3 * label->fontMetrics().lineSpacing());
    QVERIFY(popup->height() >= label->geometry().bottom());
}

void BalloonTest::popupIsRemovedByHideClickAndTime() {
    BalloonPresenter balloons(noBus());
    balloons.show(QStringLiteral("t"), QStringLiteral("x"), BalloonKind::Information);
    BalloonPopup* popup = balloons.popup();
    // The display time defaults to ten seconds.
    QCOMPARE(popup->displayTime(), std::chrono::milliseconds(10000));

    balloons.hide();
    QVERIFY(!popup->isVisible());
    balloons.hide();  // twice: still harmless
    QVERIFY(!popup->isVisible());

    balloons.show(QStringLiteral("t"), QStringLiteral("x"), BalloonKind::Information);
    QVERIFY(popup->isVisible());
    // A click on the text label hides the window.
    QTest::mouseClick(popup->findChild<QLabel*>(QStringLiteral("balloonText")), Qt::LeftButton);
    QVERIFY(!popup->isVisible());

    // A 20 ms display time lets QTRY_VERIFY, which polls for a few seconds, see the timer hide the
    // window.
    popup->setDisplayTime(std::chrono::milliseconds(20));
    balloons.show(QStringLiteral("t"), QStringLiteral("x"), BalloonKind::Information);
    QVERIFY(popup->isVisible());
    QTRY_VERIFY(!popup->isVisible());
}

void BalloonTest::popupIsAFocuslessToolWindowAtTheWorkAreaCorner() {
    BalloonPresenter balloons(noBus());
    balloons.show(QStringLiteral("Тема оформления не подключена"), QStringLiteral("x"),
                  BalloonKind::Warning);
    BalloonPopup* popup = balloons.popup();
    // Waiting until the window is exposed lets the geometry checks below see it placed on screen.
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // The offscreen platform activates every window it shows, so the focus itself is
    // watched on a real display; here, what keeps a window manager from focusing it.
    QVERIFY(!popup->parent());
    QCOMPARE(popup->windowType(), Qt::Tool);  // a pop-up window would grab the keyboard
    QVERIFY(popup->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(popup->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(popup->focusPolicy(), Qt::NoFocus);

    // The available geometry leaves out panels. The frame must fit inside it, within 16 pixels of
    // the right and bottom edges, which puts it in the bottom-right corner.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = popup->frameGeometry();
    QVERIFY(area.contains(frame));
    QVERIFY(area.right() - frame.right() <= 16);
    QVERIFY(area.bottom() - frame.bottom() <= 16);
}

void BalloonTest::popupShowsEachKindsIcon() {
    BalloonPresenter balloons(noBus());
    balloons.show(QStringLiteral("t"), QString(), BalloonKind::Information);
    const auto* icon = balloons.popup()->findChild<QLabel*>(QStringLiteral("balloonIcon"));
    // The Information picture is kept so that Error can be checked to show a different one. None
    // hides the icon.
    const QImage info = icon->pixmap().toImage();
    QVERIFY(icon->isVisible() && !info.isNull());
    balloons.show(QStringLiteral("t"), QString(), BalloonKind::Error);
    QVERIFY(icon->isVisible() && icon->pixmap().toImage() != info);
    balloons.show(QStringLiteral("t"), QString(), BalloonKind::None);
    QVERIFY(!icon->isVisible());
}

QTEST_MAIN(BalloonTest)
#include "BalloonTest.moc"

// The missing-theme warning names a path: one long word, which must wrap inside itself
// rather than run off the balloon's edge. Every character shows: the balloon holds as much
// ink as the text drawn on one unbounded line.
void BalloonTest::popupBreaksALongWordAndShowsEveryCharacter() {
    BalloonPresenter balloons(noBus());
    // The 180-letter run has no point where a line could break. The whole message is cut to 255
    // Windows-1251 bytes, the same as any balloon text.
    const QString path = QStringLiteral("/home/user/") + QString(180, QChar(u'a')) +
                         QStringLiteral("/themes/night.qss");
    const QString text = CutToCp1251Bytes(
        QStringLiteral("Тема оформления \"") + path + QStringLiteral("\" не подключена"), 255);
    balloons.show(QStringLiteral("Тема оформления не подключена"), text, BalloonKind::Warning);
    BalloonPopup* popup = balloons.popup();
    auto* label = popup->findChild<QLabel*>(QStringLiteral("balloonText"));
    QVERIFY(label && popup->isVisible());
    QVERIFY(popup->geometry().bottom() >= label->mapTo(popup, label->rect().bottomLeft()).y());

    // The reference image draws the same text in the label's font and colours on one line, with 10
    // pixels of margin on each side so nothing is clipped.
    QImage line(label->fontMetrics().horizontalAdvance(text) + 20,
                label->fontMetrics().height() + 4, QImage::Format_RGB32);
    line.fill(label->palette().color(label->backgroundRole()));
    {
        QPainter painter(&line);
        painter.setFont(label->font());
        painter.setPen(label->palette().color(label->foregroundRole()));
        painter.drawText(QPoint(10, label->fontMetrics().ascent() + 2), text);
    }
    const int whole = InkPixels(line);
    // Only the label's part of the popup is grabbed, and at least nine tenths of the reference ink
    // must appear in it.
    const int shown = InkPixels(popup->grab(label->geometry()).toImage());
    QVERIFY2(shown >= whole * 9 / 10, qPrintable(QStringLiteral("%1 of %2").arg(shown).arg(whole)));
}
