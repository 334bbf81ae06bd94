// What a list change draws in the main window: the grid once, after the change is complete,
// with the status panels in the same pass, and the search balloon only after that drawing.
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <functional>

#include "app/mainwindow/MainUnit.h"
#include "app/mainwindow/ResultGrid.h"
#include "app/mainwindow/ResultModel.h"
#include "app/search/SearchUnit.h"
#include "app/tray/BalloonPopup.h"
#include "app/tray/BalloonPresenter.h"
#include "app/tray/MainTray.h"
#include "support/KeyInput.h"
#include "support/UiFixtures.h"

using namespace dornvale;

namespace {

// Counts the paints of the grid and the status panels, and notes what each grid paint saw.
class PaintLog : public QObject {
public:
    explicit PaintLog(TfrmMain& w)
        : w_(w),
          grid_(test::child<QTableView>(w, "dgTable")->viewport()),
          info_(test::child<QLabel>(w, "spInfo")),
          count_(test::child<QLabel>(w, "spActiveDataBase")),
          scrollBar_(test::child<QTableView>(w, "dgTable")->verticalScrollBar()) {
        for (QWidget* watched : {grid_, info_, count_, scrollBar_})
            watched->installEventFilter(this);
    }

    void reset() {
        gridPaints = statusPaints = scrollBarPaints = 0;
        balloonBeforeGrid = false;
        gridRows = -1;
    }

    int gridPaints = 0;
    int statusPaints = 0;
    int scrollBarPaints = 0;
    int gridRows = -1;               // the model's rows at the grid's last paint
    bool balloonBeforeGrid = false;  // a balloon showed when the grid was painted

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        if (watched == grid_) {
            ++gridPaints;
            gridRows = w_.resultModel()->rowCount();
            const BalloonPopup* popup = w_.Tray()->balloons().popup();
            if (popup && popup->isVisible()) balloonBeforeGrid = true;
        } else if (watched == scrollBar_) {
            ++scrollBarPaints;
        } else {
            ++statusPaints;
        }
        return false;
    }

private:
    TfrmMain& w_;
    QWidget* grid_;
    QWidget* info_;
    QWidget* count_;
    QWidget* scrollBar_;
};

void settle() {
    QTest::qWait(150);
}

}  // namespace

class ListPictureTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TfrmMain> w;
    std::unique_ptr<PaintLog> log;

private slots:
    void initTestCase() { test::setUpApplication(); }

    void init() {
        w = std::make_unique<TfrmMain>();
        w->setDirectory(test::shippedDirectory());
        w->setBalloonsOn(true);
        w->resize(1000, 700);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        log = std::make_unique<PaintLog>(*w);
        settle();
    }

    void cleanup() {
        log.reset();
        w.reset();
    }

    // Each change, made twice (the second time the grid holds a list already), draws the
    // grid once and nothing while the key is handled.
    void aChangeDrawsTheGridOnceAfterItIsComplete_data() {
        QTest::addColumn<std::function<void(TfrmMain&)>>("change");
        QTest::addColumn<int>("rows");
        const auto key = [](Qt::Key k) {
            return std::function<void(TfrmMain&)>(
                [k](TfrmMain& window) { QTest::keyClick(&window, k); });
        };
        QTest::newRow("F5") << key(Qt::Key_F5) << int(KVCount);
        QTest::newRow("F6") << key(Qt::Key_F6) << int(ORGCount);
        QTest::newRow("column hidden and shown")
            << std::function<void(TfrmMain&)>(
                   [](TfrmMain& window) { test::child<QAction>(window, "AData2")->trigger(); })
            << 1;
    }
    void aChangeDrawsTheGridOnceAfterItIsComplete() {
        QFETCH(std::function<void(TfrmMain&)>, change);
        QFETCH(int, rows);
        for (int round = 0; round < 2; ++round) {
            log->reset();
            change(*w);
            QCOMPARE(log->gridPaints + log->statusPaints, 0);  // nothing at once
            settle();
            QCOMPARE(log->gridPaints, 1);
            QVERIFY(log->statusPaints <= 2);
            QVERIFY(log->scrollBarPaints <= 1);
            QCOMPARE(log->gridRows, rows);
        }
    }

    // The dialog's search, with and without the fallback to the other table: the grid is
    // drawn once, with the new list, and the balloon shows only after it.
    void aSearchDrawsTheGridOnceAndTheBalloonAfterIt_data() {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("table");
        QTest::newRow("residential")
            << QStringLiteral("иванов") << QString() << int(kResidentialBase);
        QTest::newRow("fallback to organizations")
            << QStringLiteral("яяяяя") << QStringLiteral("2") << int(kOrganizationBase);
    }
    void aSearchDrawsTheGridOnceAndTheBalloonAfterIt() {
        QFETCH(QString, surname);
        QFETCH(QString, phone);
        QFETCH(int, table);
        QTest::keyClick(w.get(), Qt::Key_F6);
        settle();
        QTimer::singleShot(0, w.get(), [&] {
            auto* d = qobject_cast<TfrmSearch*>(QApplication::activeModalWidget());
            if (!d) return;
            d->findChild<QLineEdit*>(QStringLiteral("FAMEdit"))->setText(surname);
            d->findChild<QLineEdit*>(QStringLiteral("KVTELEdit"))->setText(phone);
            log->reset();
            d->accept();
        });
        QSignalSpy resets(w->resultModel(), &QAbstractItemModel::modelReset);
        test::child<QAction>(*w, "ASearch")->trigger();
        QCOMPARE(log->gridPaints + log->statusPaints, 0);
        QCOMPARE(int(w->resultList().ActiveBase()), table);
        QCOMPARE(resets.count(), 1);  // the grid sees the search's last list only
        settle();
        QCOMPARE(log->gridPaints, 1);
        QVERIFY(log->scrollBarPaints <= 1);
        QCOMPARE(log->gridRows, w->resultList().ResultCount());
        QVERIFY(!log->balloonBeforeGrid);
        const BalloonPopup* popup = w->Tray()->balloons().popup();
        QVERIFY(popup && popup->isVisible());
    }

    // A dialog opening over the window and closing again draws nothing of the grid: the
    // current row keeps its focus frame while the dialog has the keyboard. Moving the
    // keyboard to another part of the window takes the frame away.
    void aDialogOverTheWindowLeavesTheGridAsItWas() {
        auto* grid = test::child<QTableView>(*w, "dgTable");
        QTest::keyClick(w.get(), Qt::Key_F6);
        grid->setFocus();
        settle();
        const QImage before = grid->viewport()->grab().toImage();
        QImage behind;
        log->reset();
        QTimer::singleShot(0, w.get(), [&] {
            auto* d = qobject_cast<TfrmSearch*>(QApplication::activeModalWidget());
            if (!d) return;
            QTest::qWait(100);
            behind = grid->viewport()->grab().toImage();
            log->reset();
            d->reject();
        });
        test::child<QAction>(*w, "ASearch")->trigger();
        w->activateWindow();  // as the window manager does when the dialog has gone
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        settle();
        QVERIFY(!behind.isNull());
        QCOMPARE(behind, before);
        QCOMPARE(log->gridPaints, 0);

        test::child<QLineEdit>(*w, "QuickSearchEdit")->setFocus();
        settle();
        QCOMPARE(log->gridPaints, 1);
        QVERIFY(grid->viewport()->grab().toImage() != before);
    }

    // The grid paints its own background under the cells where the look's background lets
    // nothing through, so the window does not paint its own there first; a see-through
    // background leaves the painting to the window, and the window shows through.
    void theGridPaintsItsBackgroundOnlyWhereNothingShowsThrough() {
        auto* grid = test::child<QTableView>(*w, "dgTable");
        QVERIFY(grid->viewport()->testAttribute(Qt::WA_OpaquePaintEvent));
        const QString look = qApp->styleSheet();
        qApp->setStyleSheet(look + QStringLiteral("QMainWindow { background-color: #ff0000; }"
                                                  "QTableView { background-color: #4000ff00; }"));
        settle();
        QVERIFY(!grid->viewport()->testAttribute(Qt::WA_OpaquePaintEvent));
        QTest::keyClick(w.get(), Qt::Key_F6);
        settle();
        const QImage picture = w->grab().toImage();
        const QPoint empty =
            grid->viewport()->mapTo(w.get(), grid->viewport()->rect().bottomRight());
        const QColor seen = picture.pixelColor(empty - QPoint(2, 2));
        QVERIFY2(seen.red() > 100 && seen.green() > 20, qPrintable(seen.name()));
        qApp->setStyleSheet(look);
        settle();
        QVERIFY(grid->viewport()->testAttribute(Qt::WA_OpaquePaintEvent));
    }

    // A cell the look draws nothing for is drawn as its text alone: the same picture as the
    // look's own drawing. A look that draws every cell still draws each one.
    void plainCellsLookAsTheLookWouldDrawThem() {
        auto* grid = test::child<QTableView>(*w, "dgTable");
        auto* cells = qobject_cast<CellDelegate*>(grid->itemDelegate());
        QVERIFY(cells);
        QTest::keyClick(w.get(), Qt::Key_F6);
        settle();
        QVERIFY(cells->bareCells());  // the built-in look draws nothing under a plain cell
        const QImage quick = grid->viewport()->grab().toImage();
        cells->setBareCells(false);
        QCOMPARE(grid->viewport()->grab().toImage(), quick);

        const QString look = qApp->styleSheet();
        qApp->setStyleSheet(look +
                            QStringLiteral("QTableView::item { background-color: #ff0000; }"));
        settle();
        const QImage red = grid->viewport()->grab().toImage();
        const QRect third = grid->visualRect(grid->model()->index(2, 1));
        QCOMPARE(red.pixelColor(third.right() - 2, third.center().y()), QColor(0xff, 0, 0));
        qApp->setStyleSheet(look);
        settle();
    }

    // The grid's texts follow its font: a larger font draws them as a grid made with it.
    void theCellsFollowTheFont() {
        auto* grid = test::child<QTableView>(*w, "dgTable");
        QTest::keyClick(w.get(), Qt::Key_F6);
        settle();
        const QImage small = grid->viewport()->grab().toImage();
        QFont larger = grid->font();
        larger.setPixelSize(larger.pixelSize() * 3 / 2);
        grid->setFont(larger);
        settle();
        const QImage large = grid->viewport()->grab().toImage();
        QVERIFY(large != small);

        TfrmMain other;
        other.setDirectory(test::shippedDirectory());
        other.resize(w->size());
        auto* otherGrid = test::child<QTableView>(other, "dgTable");
        otherGrid->setFont(larger);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::keyClick(&other, Qt::Key_F6);
        settle();
        QCOMPARE(otherGrid->viewport()->grab().toImage(), large);
    }

    // A new list started before the waiting balloon showed takes it away.
    void aNewListDropsAWaitingBalloon() {
        QTimer::singleShot(0, w.get(), [] {
            auto* d = qobject_cast<TfrmSearch*>(QApplication::activeModalWidget());
            if (!d) return;
            d->findChild<QLineEdit*>(QStringLiteral("FAMEdit"))->setText(QStringLiteral("иванов"));
            d->accept();
        });
        test::child<QAction>(*w, "ASearch")->trigger();
        test::child<QAction>(*w, "AKVShowAllBase")->trigger();
        settle();
        const BalloonPopup* popup = w->Tray()->balloons().popup();
        QVERIFY(!popup || !popup->isVisible());
    }
};

QTEST_MAIN(ListPictureTest)
#include "ListPictureTest.moc"
