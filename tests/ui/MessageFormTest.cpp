// The message dialog: each of the program's dialogs laid out as it shows, its results for
// each way of closing, and the picture kept for other icon kinds.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/dialogs/MessageUnit.h"
#include "support/UiFixtures.h"

using namespace dornvale;

namespace {

struct Shown {
    QString caption, text, first, second;
    bool firstVisible = false, checkVisible = false, errorIcon = false, questionIcon = false;
    QRect firstGeometry, secondGeometry;
};

Shown look(TMessageForm& f) {
    auto* b1 = f.findChild<QPushButton*>(QStringLiteral("bsSkinButton1"));
    auto* b2 = f.findChild<QPushButton*>(QStringLiteral("bsSkinButton2"));
    return {f.windowTitle(),
            f.findChild<QLabel*>(QStringLiteral("bsSkinStdLabel"))->text(),
            b1->text(),
            b2->text(),
            b1->isVisibleTo(&f),
            f.checkBox()->isVisibleTo(&f),
            f.findChild<QLabel*>(QStringLiteral("Image1"))->isVisibleTo(&f),
            f.findChild<QLabel*>(QStringLiteral("Image2"))->isVisibleTo(&f),
            b1->geometry(),
            b2->geometry()};
}

}  // namespace

class MessageFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::setUpApplication(); }

    void theProgramsDialogsAreLaidOutAsTheyShow() {
        TMessageForm form;
        // A freshly built form has this size before any InitDialog call has laid it out.
        QCOMPARE(form.size(), QSize(377, 67));
        // The title bar offers no close button, so the dialog's buttons and keys are the ways out
        // of it.
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
        Shown s;
        // InitDialog calls this hook in place of waiting for the user, and returns the hook's
        // answer (the call at 67 returns the true given here); each InitDialog here gets a hook
        // set just before it, and the no-hook test at 88 runs after this one.
        TMessageForm::setNextAnswer([&](TMessageForm& f) {
            s = look(f);
            return false;
        });
        // The first button's text is empty and both flags are false, so this is the one-button
        // error dialog.
        form.InitDialog(QStringLiteral("Ошибка"),
                        QStringLiteral("Невозможно создать файл справки!"), QString(),
                        QStringLiteral("OK"), DialogIconKind::Error, false, false);
        QCOMPARE(s.caption, QStringLiteral("Ошибка"));
        QCOMPARE(s.second, QStringLiteral("OK"));
        QVERIFY(!s.firstVisible && !s.checkVisible);
        QVERIFY(s.errorIcon && !s.questionIcon);
        // With the first button hidden, the second keeps x 296 rather than moving toward the
        // centre.
        QCOMPARE(s.secondGeometry, QRect(296, 34, 75, 25));  // a lone OK stays at its place

        TMessageForm::setNextAnswer([&](TMessageForm& f) {
            s = look(f);
            return true;
        });
        QVERIFY(form.InitDialog(QStringLiteral("Dornvale Vodavo"),
                                QStringLiteral("Вы действительно хотите завершить работу?"),
                                QStringLiteral("Да"), QStringLiteral("Отмена"),
                                DialogIconKind::Question, true, true));
        QCOMPARE(s.first, QStringLiteral("Да"));
        QCOMPARE(s.second, QStringLiteral("Отмена"));
        QVERIFY(s.firstVisible && s.checkVisible && s.questionIcon && !s.errorIcon);
        // The first button ends 10 pixels left of the second: 211 + 75 = 286, and the second
        // starts at 296.
        QCOMPARE(s.firstGeometry, QRect(211, 34, 75, 25));
        QCOMPARE(form.checkBox()->text(), QStringLiteral("Не спрашивать больше"));
        // The check box never takes focus, so keyboard focus stays among the buttons.
        QCOMPARE(form.checkBox()->focusPolicy(), Qt::NoFocus);

        // Another icon kind keeps the picture of the call before.
        TMessageForm::setNextAnswer([&](TMessageForm& f) {
            s = look(f);
            return false;
        });
        // The cast value is neither of the kinds used above; the hook only records, so s shows the
        // icons left from the Question call.
        form.InitDialog(QString(), QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("b"),
                        static_cast<DialogIconKind>(2), false, true);
        QVERIFY(s.questionIcon && !s.errorIcon);
    }

    void onlyTheFirstButtonAnswersYes() {
        QFETCH(QString, how);
        QFETCH(bool, expected);
        TMessageForm form;
        // With no hook set, InitDialog waits for the user; a zero-delay timer fires only once that
        // wait is processing events, so it closes the dialog in the way the data row names.
        QTimer::singleShot(0, &form, [&] {
            if (how == QLatin1String("first"))
                form.findChild<QPushButton*>(QStringLiteral("bsSkinButton1"))->click();
            else if (how == QLatin1String("second"))
                form.findChild<QPushButton*>(QStringLiteral("bsSkinButton2"))->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(&form, Qt::Key_Escape);
            else if (how == QLatin1String("enter")) {
                // Neither button is the default: Enter closes nothing, so close by hand.
                QTest::keyClick(&form, Qt::Key_Return);
                // Return leaves the form open because neither button is the default, so it is
                // closed by hand afterwards.
                QVERIFY(form.isVisible());
                form.close();
            } else {
                form.close();
            }
        });
        // Only a click on the first button gives true; the second button, Escape, Enter and a
        // plain close all give false.
        QCOMPARE(form.InitDialog(QString(), QStringLiteral("?"), QStringLiteral("Позвонить"),
                                 QStringLiteral("Отмена"), DialogIconKind::Question, false, true),
                 expected);
    }
    void onlyTheFirstButtonAnswersYes_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("expected");
        QTest::newRow("first button") << QStringLiteral("first") << true;
        QTest::newRow("second button") << QStringLiteral("second") << false;
        QTest::newRow("escape") << QStringLiteral("escape") << false;
        QTest::newRow("enter") << QStringLiteral("enter") << false;
        QTest::newRow("closed") << QStringLiteral("close") << false;
    }

    void theCheckBoxStateIsTheCallers() {
        TMessageForm form;
        // The tick is set by the caller before the call, as a saved preference would be.
        form.checkBox()->setChecked(true);
        TMessageForm::setNextAnswer([](TMessageForm& f) {
            // The hook stands in for the user, who clears the tick while the dialog is up.
            f.checkBox()->setChecked(false);  // the user unticks it
            return false;
        });
        form.InitDialog(QString(), QStringLiteral("?"), QStringLiteral("Да"),
                        QStringLiteral("Отмена"), DialogIconKind::Question, true, true);
        // The call does not restore the tick the caller set: the box keeps what the user left.
        QVERIFY(!form.checkBox()->isChecked());
        TMessageForm::setNextAnswer([](TMessageForm&) { return false; });
        form.InitDialog(QString(), QStringLiteral("?"), QStringLiteral("Да"),
                        QStringLiteral("Отмена"), DialogIconKind::Question, false, true);
        // With the box hidden (the sixth argument false), the call leaves its state as the
        // previous call ended it.
        QVERIFY(!form.checkBox()->isChecked());  // untouched by the call
    }
};

QTEST_MAIN(MessageFormTest)
#include "MessageFormTest.moc"
