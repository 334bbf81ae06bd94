// Sizes under the desktop's font: the specified pixels at the program's 11-pixel font, and
// every window grown with a larger desktop font so that no text is cut. The same program runs
// once more with QT_SCALE_FACTOR=2 (tests/ui/CMakeLists.txt).
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "app/dialogs/LogoUnit.h"
#include "app/dialogs/MessageUnit.h"
#include "app/look/AppSetup.h"
#include "app/look/Metrics.h"
#include "app/look/Theme.h"
#include "app/mainwindow/MainUnit.h"
#include "app/mainwindow/ResultGrid.h"
#include "app/search/SearchExecute.h"
#include "app/search/SearchUnit.h"
#include "support/KeyInput.h"
#include "support/UiFixtures.h"

using namespace dornvale;

namespace {

// Builds a font the way a desktop might report it. A positive `pixels` wins and sets a pixel size;
// otherwise `points` is used. The "10 px" row therefore passes 0 points and 10 pixels.
QFont DesktopFont(const char* family, double points, int pixels) {
    QFont font{QLatin1String(family)};
    if (pixels > 0)
        font.setPixelSize(pixels);
    else
        font.setPointSizeF(points);
    return font;
}

// Every text of `window` that shows, with the room it is given; what does not fit is
// listed.
QStringList CutTexts(QWidget& window) {
    QStringList cut;
    // Adds a line only when the need is strictly larger than the room, so a text that fits to the
    // last pixel passes.
    const auto report = [&](QWidget* w, const QString& text, int need, int room) {
        if (need > room)
            cut << QStringLiteral("%1 \"%2\": needs %3, has %4")
                       .arg(w->objectName(), text)
                       .arg(need)
                       .arg(room);
    };
    // Labels side by side do not run into each other.
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    // Visits each unordered pair once through the pointer order a < b. Only labels with the same
    // parent, both visible, both with text and neither showing a picture are compared, since only
    // these share coordinates and draw text.
    for (QLabel* a : labels)
        for (QLabel* b : labels)
            if (a < b && a->parentWidget() == b->parentWidget() && a->isVisibleTo(&window) &&
                b->isVisibleTo(&window) && !a->text().isEmpty() && !b->text().isEmpty() &&
                a->pixmap().isNull() && b->pixmap().isNull()) {
                // Keeps the label's position and height but narrows its width to what the text
                // itself takes, so a label stretched wider than its text does not count as running
                // into its neighbour.
                const auto textArea = [](QLabel* l) {
                    QRect r = l->geometry();
                    r.setWidth(l->fontMetrics().horizontalAdvance(l->text()));
                    return r;
                };
                if (textArea(a).intersects(textArea(b)))
                    cut << a->text() + QStringLiteral(" runs into ") + b->text();
            }
    // Walks every visible descendant. Each kind of control below gets its own measure of need, and
    // kinds not listed are not checked at all.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window)) continue;
        const QFontMetrics fm = w->fontMetrics();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // Wrapping labels reflow to fit and picture labels draw no text, so neither is
            // measured.
            if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull()) continue;
            report(w, label->text(), fm.horizontalAdvance(label->text()),
                   label->contentsRect().width());
            // The height room is one pixel more than the contents rectangle, so a text one pixel
            // taller than its label still passes.
            report(w, label->text(), fm.height(), label->contentsRect().height() + 1);
        } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
            // Tool buttons, and below them check boxes and radio buttons, are measured by their
            // size hint, which takes in icon and indicator, against their actual width.
            report(w, tool->text(), tool->sizeHint().width(), tool->width());
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* b = static_cast<QAbstractButton*>(w);
            report(w, b->text(), b->sizeHint().width(), b->width());
        } else if (auto* push = qobject_cast<QPushButton*>(w)) {
            // A push button needs its text width plus 8 pixels of margin: with a 60-pixel text it
            // must be at least 68 wide.
            report(w, push->text(), fm.horizontalAdvance(push->text()) + 8, push->width());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            // A group box title needs its text width plus 14 pixels for the frame around it.
            report(w, group->title(), fm.horizontalAdvance(group->title()) + 14, group->width());
        }
    }
    return cut;
}

// How far the edit's text is scrolled to the left: 0 when all of it shows.
int HiddenStart(QLineEdit* edit) {
    edit->grab();  // lays the text out as painted
    // With the cursor at the end, an edit whose text is longer than its room scrolls so the end
    // shows. The grab that follows lets the cursor rectangle reflect that scroll.
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
    edit->grab();
    const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // Moving back to the start scrolls the text back, so this cursor gives the x where the first
    // character begins.
    edit->setCursorPosition(0);
    edit->grab();
    const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // Unscrolled, the end cursor sits exactly one text width right of the start cursor and the
    // result is 0. With start 3, a 60-pixel text and the end cursor at 50, it gives 13 pixels that
    // had to leave sight to show the end.
    return start + edit->fontMetrics().horizontalAdvance(edit->text()) - end;
}

}  // namespace

// Each private slot runs as a test; a slot ending in _data supplies the rows of the slot of the
// same name.
class LookSizeTest : public QObject {
    Q_OBJECT

private slots:
    // The program font is saved after the built-in look is applied, so cleanup can put it back
    // after a test changes it.
    void initTestCase() {
        test::setUpApplication();
        ApplyBuiltInLook();
        programFont_ = QApplication::font();
    }
    // Restores the font after each row, so one row's desktop font does not carry into the next row
    // or test.
    void cleanup() { QApplication::setFont(programFont_); }

    // Rows pair a desktop font with the pixel size the program should then use. Small fonts leave
    // 11, while 12 pt is expected as 16 and 20 px as 20. The same 9 pt gives 11 for one family but
    // 12 for another, so the family takes part in the result.
    void programFontFollowsOnlyALargerDesktopFont_data() {
        QTest::addColumn<QFont>("desktop");
        QTest::addColumn<int>("pixels");
        QTest::newRow("Qt's stand-in, 9 pt") << DesktopFont("Sans Serif", 9, 0) << 11;
        QTest::newRow("8 pt") << DesktopFont("DejaVu Sans", 8, 0) << 11;
        QTest::newRow("10 px") << DesktopFont("DejaVu Sans", 0, 10) << 11;
        QTest::newRow("9 pt of another family") << DesktopFont("DejaVu Sans", 9, 0) << 12;
        QTest::newRow("12 pt") << DesktopFont("DejaVu Sans", 12, 0) << 16;
        QTest::newRow("20 px") << DesktopFont("Noto Sans", 0, 20) << 20;
    }
    void programFontFollowsOnlyALargerDesktopFont() {
        QFETCH(QFont, desktop);
        QFETCH(int, pixels);
        QCOMPARE(ProgramFontPixels(desktop), pixels);
    }

    void windowsHoldTheirTextsAtEveryFontSize_data() {
        QTest::addColumn<int>("pixels");
        // Covers the program's own 11 pixels and three larger desktop fonts.
        for (int px : {11, 13, 16, 20}) QTest::addRow("%d px", px) << px;
    }
    void windowsHoldTheirTextsAtEveryFontSize() {
        QFETCH(int, pixels);
        QApplication::setFont(DesktopFont("DejaVu Sans", 0, pixels));
        // Lets the program derive its font from the desktop font just set. Every row is at least
        // 11 pixels, so the next check expects the desktop size to come through unchanged.
        ApplyApplicationFont(*qApp);
        QCOMPARE(QFontInfo(QApplication::font()).pixelSize(), pixels);
        // Every expected window size is the 11-pixel size times this factor, rounded. At 16 px the
        // search window must be qRound(405 × 16/11 = 589.09) = 589 by qRound(192 × 16/11 = 279.27)
        // = 279.
        const double scale = pixels / 11.0;

        TfrmMain frmMain;
        frmMain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frmMain));
        QVERIFY2(CutTexts(frmMain).isEmpty(), qPrintable(CutTexts(frmMain).join(u'\n')));
        // Minimum tool button widths taken at 11 pixels; a larger font may widen a button but must
        // never leave it narrower.
        const std::pair<const char*, int> widths[] = {{"sbSearch", 76},
                                                      {"sbAllDataBase", 128},
                                                      {"sbMakeCall", 99},
                                                      {"sbHelp", 89},
                                                      {"sbClose", 80}};
        for (const auto& [name, width] : widths)
            QVERIFY(test::child<QToolButton>(frmMain, name)->width() >= width);
        // Only at 11 pixels is the menu bar height pinned to 22. At other sizes the value is
        // compared with itself, leaving the lower bound on the next line as the only check.
        QCOMPARE(frmMain.menuBar()->height(), pixels == 11 ? 22 : frmMain.menuBar()->height());
        QVERIFY(frmMain.menuBar()->height() >= 22);

        TfrmSearch frmSearch(nullptr);
        frmSearch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frmSearch));
        QVERIFY2(CutTexts(frmSearch).isEmpty(), qPrintable(CutTexts(frmSearch).join(u'\n')));
        QCOMPARE(frmSearch.size(), QSize(qRound(405 * scale), qRound(192 * scale)));
        // Each address edit must show both a long number and an entry with a slash and a Cyrillic
        // letter without scrolling any part of them out of view.
        for (const char* name : {"NDOMEdit", "IDOMEdit", "KORPEdit", "NKVEdit"}) {
            auto* edit = test::child<QLineEdit>(frmSearch, name);
            for (const QString& entry : {QStringLiteral("88888"), QStringLiteral("12/4а")}) {
                edit->setText(entry);
                QCOMPARE(HiddenStart(edit), 0);
            }
        }

        TMessageForm messageForm;
        QStringList messageCut;
        QSize messageSize;
        // The callback takes the place of the dialog's modal run: it shows the form, records what
        // is cut and its size, hides it and answers false. The checks after InitDialog rely on it
        // having been called.
        TMessageForm::setNextAnswer([&](TMessageForm& form) {
            form.show();
            messageCut = CutTexts(form);
            messageSize = form.size();
            form.hide();
            return false;
        });
        messageForm.InitDialog(QStringLiteral("Dornvale Vodavo"),
                               QStringLiteral("Вы действительно хотите завершить работу?"),
                               QStringLiteral("Да"), QStringLiteral("Отмена"),
                               DialogIconKind::Question, true, true);
        QVERIFY2(messageCut.isEmpty(), qPrintable(messageCut.join(u'\n')));
        // At 20 px this is qRound(377 × 20/11 = 685.45) = 685 by qRound(67 × 20/11 = 121.82) =
        // 122.
        QCOMPARE(messageSize, QSize(qRound(377 * scale), qRound(67 * scale)));

        TfrmLogo frmLogo;
        frmLogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frmLogo));
        QVERIFY2(CutTexts(frmLogo).isEmpty(), qPrintable(CutTexts(frmLogo).join(u'\n')));
        // At 13 px this is 275 × 13/11 = 325 exactly by 135 × 13/11 = 159.55, which rounds to 160.
        QCOMPARE(frmLogo.size(), QSize(qRound(275 * scale), qRound(135 * scale)));
    }

    // The grid's bars and lines as the window shows the full residential list.
    void gridBarsStepsAndLines() {
        TfrmMain frmMain;
        frmMain.setDirectory(test::shippedDirectory());
        // A 500 by 400 window is small enough for the full residential list to overflow both ways,
        // which the wait below needs before the bars can be measured.
        frmMain.resize(500, 400);
        frmMain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frmMain));
        frmMain.AKVShowAllBaseExecute();
        auto* grid = frmMain.findChild<ResultGrid*>(QStringLiteral("dgTable"));
        // Polls, since both bars appear only once the list is shown and laid out.
        QTRY_VERIFY(grid->verticalScrollBar()->isVisible() &&
                    grid->horizontalScrollBar()->isVisible());
        QCOMPARE(grid->verticalScrollBar()->width(), 19);
        QCOMPARE(grid->horizontalScrollBar()->height(), 19);
        // Horizontal scrolling moves 63 pixels on both the arrow step and the page step; vertical
        // scrolling moves one unit for each.
        QCOMPARE(grid->horizontalScrollBar()->singleStep(), 63);
        QCOMPARE(grid->horizontalScrollBar()->pageStep(), 63);
        QCOMPARE(grid->verticalScrollBar()->singleStep(), 1);
        QCOMPARE(grid->verticalScrollBar()->pageStep(), 1);
        QStyleOptionViewItem option;
        option.initFrom(grid);
        // The style's grid line colour must equal the palette's text colour.
        QCOMPARE(QColor::fromRgb(static_cast<QRgb>(
                     grid->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, grid))),
                 grid->palette().color(QPalette::WindowText));
    }

    void searchDialogOpensCentredOnTheMainWindow() {
        TfrmMain frmMain;
        frmMain.setGeometry(60, 80, 700, 539);
        frmMain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frmMain));
        TfrmSearch frmSearch(nullptr, &frmMain);
        // The dialog is shown twice, with the main window moved 40 right and 30 down in between.
        // The second showing thus proves the dialog recentres instead of keeping its first place.
        for (int showing = 1; showing <= 2; ++showing) {
            frmSearch.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frmSearch));
            const QPoint off =
                frmSearch.frameGeometry().center() - frmMain.frameGeometry().center();
            // A total offset of up to 2 pixels is allowed for rounding when odd sizes are halved.
            QVERIFY2(
                off.manhattanLength() <= 2,
                qPrintable(
                    QStringLiteral("showing %1: %2,%3").arg(showing).arg(off.x()).arg(off.y())));
            frmSearch.hide();
            frmMain.move(frmMain.pos() + QPoint(40, 30));
        }
    }

    void streetListOpenedByTypingShowsSixWholeRows() {
        TfrmSearch frmSearch(nullptr);
        HandListsToSearchForm(frmSearch, *test::shippedDirectory());
        frmSearch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frmSearch));
        auto* street = test::child<QComboBox>(frmSearch, "StreetbsSkinComboBox");
        street->setFocus();
        // One typed letter opens the street drop-down. The list is then looked up among the
        // top-level widgets, and the last visible item view found is taken.
        test::typeAtFullSpeed(frmSearch.windowHandle(), QStringLiteral("у"));
        QAbstractItemView* list = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->isVisible()) list = v;
        QVERIFY(list);
        // More than six matches are needed so that the list is cut to its visible height. The
        // viewport must then be exactly six rows high, with no partial row showing.
        QVERIFY(list->model()->rowCount() > 6);
        QCOMPARE(list->viewport()->height(), 6 * list->sizeHintForRow(0));
    }

private:
    // The program font as the built-in look set it, put back by cleanup.
    QFont programFont_;
};

QTEST_MAIN(LookSizeTest)
#include "LookSizeTest.moc"
