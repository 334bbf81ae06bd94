// The built-in look on a light and on a dark desktop: text is read from grabs of the windows
// as drawn, and every text must stand out from its ground by a contrast of at least 4.5:1
// (the common threshold for normal text). The ground of a region is its commonest colour;
// the text's colour is that of its most contrasting pixels, leaving out the few that a stray
// pixel could give.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <map>

#include "app/dialogs/LogoUnit.h"
#include "app/dialogs/MessageUnit.h"
#include "app/look/Theme.h"
#include "app/mainwindow/MainUnit.h"
#include "app/mainwindow/ResultGrid.h"
#include "app/search/SearchUnit.h"
#include "support/UiFixtures.h"

using namespace dornvale;

namespace {

// This is relative luminance: each channel is scaled to 0 to 1, divided by 12.92 at or below
// 0.03928 and otherwise raised through the 2.4 power, then weighted. White gives 1.0 and black
// gives 0.
double Luminance(QColor c) {
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// Adding 0.05 to both luminances keeps the ratio finite and limits it to 1 to 21. For example,
// black on white gives 1.05 / 0.05 = 21.
double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Reading {
    // The default contrast of 1 is what an empty grab returns, and it fails any threshold.
    double contrast = 1;
    QColor ground, ink;
};

// The contrast of the text in `region` of `widget` as drawn in its window.
Reading ReadText(QWidget* widget, const QRect& region) {
    // The window is grabbed over the widget's area rather than the widget alone, so backgrounds
    // painted by parents appear as they do on screen.
    QWidget* window = widget->window();
    const QImage image =
        window->grab(QRect(widget->mapTo(window, region.topLeft()), region.size())).toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    if (counts.empty()) return {};
    // The ground is the most frequent colour. On a tie, max_element keeps the first colour in map
    // order.
    const QColor ground =
        QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                        })->first);
    std::vector<std::pair<double, QRgb>> inks;
    for (const auto& [rgb, n] : counts)
        for (int k = 0; k < std::min(n, 4); ++k)
            inks.push_back({Contrast(ground, QColor::fromRgb(rgb)), rgb});
    std::sort(inks.begin(), inks.end(), std::greater<>());
    // When there are fewer than four entries, the last one is used; counts is non-empty here, so
    // inks is never empty.
    const auto& ink = inks[std::min<std::size_t>(3, inks.size() - 1)];
    return {ink.first, ground, QColor::fromRgb(ink.second)};
}

QPalette LightPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Button, QColor(0xef, 0xef, 0xef));
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Mid, QColor(0xb8, 0xb8, 0xb8));
    return p;
}

// The colours of a common dark desktop scheme.
QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(49, 54, 59));
    p.setColor(QPalette::WindowText, QColor(239, 240, 241));
    p.setColor(QPalette::Base, QColor(35, 38, 41));
    p.setColor(QPalette::AlternateBase, QColor(49, 54, 59));
    p.setColor(QPalette::Text, QColor(239, 240, 241));
    p.setColor(QPalette::Button, QColor(49, 54, 59));
    p.setColor(QPalette::ButtonText, QColor(239, 240, 241));
    p.setColor(QPalette::Highlight, QColor(61, 174, 233));
    p.setColor(QPalette::HighlightedText, QColor(252, 252, 252));
    p.setColor(QPalette::ToolTipBase, QColor(49, 54, 59));
    p.setColor(QPalette::ToolTipText, QColor(239, 240, 241));
    p.setColor(QPalette::Mid, QColor(80, 86, 93));
    p.setColor(QPalette::Light, QColor(80, 86, 93));
    p.setColor(QPalette::Dark, QColor(25, 27, 30));
    return p;
}

// Checks every region; reports each that fails with its colours.
class ContrastCheck {
public:
    void read(const QString& name, QWidget* widget, const QRect& region) {
        // A region narrower or shorter than 4 pixels is reported as a failure rather than read, so
        // a collapsed widget cannot pass unseen.
        if (region.width() < 4 || region.height() < 4) {
            failures_ << name + QStringLiteral(": nothing to read");
            return;
        }
        const Reading r = ReadText(widget, region);
        if (r.contrast < 4.5)
            failures_ << QStringLiteral("%1: %2 on %3, %4:1")
                             .arg(name, r.ink.name(), r.ground.name())
                             .arg(r.contrast, 0, 'f', 2);
    }
    // A label's text, inside its frame.
    void label(const QString& window, QLabel* label) {
        // Visibility is tested against the label's own window, so labels hidden inside a shown
        // window are skipped. A 1-pixel inset leaves out frame lines.
        if (label->text().isEmpty() || !label->isVisibleTo(label->window())) return;
        read(window + QLatin1Char('/') + label->objectName(), label,
             label->contentsRect().adjusted(1, 1, -1, -1));
    }
    // A check or radio box's caption, beside its mark.
    void mark(const QString& window, QAbstractButton* box) {
        if (!box->isVisibleTo(box->window())) return;
        // The 20-pixel left inset leaves out the check or radio mark, so only the caption is read.
        read(window + QLatin1Char('/') + box->objectName(), box,
             box->rect().adjusted(20, 1, -1, -1));
    }
    void button(const QString& window, QPushButton* button) {
        if (button->text().isEmpty() || !button->isVisibleTo(button->window())) return;
        // The 4-pixel inset leaves out the button's border and bevel.
        read(window + QLatin1Char('/') + button->objectName(), button,
             button->rect().adjusted(4, 4, -4, -4));
    }

    QString failures() const { return failures_.join(QLatin1Char('\n')); }

private:
    QStringList failures_;
};

}  // namespace

class LookContrastTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::setUpApplication(); }
    // After each row the light palette is restored, so the dark one does not leak into later
    // tests.
    void cleanup() { QApplication::setPalette(LightPalette()); }

    void textStandsOutOnLightAndDarkDesktops_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << LightPalette();
        QTest::newRow("dark") << DarkPalette();
    }
    void textStandsOutOnLightAndDarkDesktops() {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        // The built-in look is applied again for each row, after the palette has been changed.
        ApplyBuiltInLook();
        ContrastCheck check;

        TfrmMain frmMain;
        frmMain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frmMain));
        QMenuBar* bar = frmMain.menuBar();
        for (QAction* a : bar->actions())
            check.read(QStringLiteral("menu bar/") + a->text(), bar,
                       bar->actionGeometry(a).adjusted(2, 2, -2, -2));
        // Only tool buttons whose names start with "sb" are read. The region starts 10 pixels past
        // the icon: with a 16-pixel icon on an 80 by 30 button it is QRect(26, 3, 52, 24).
        for (auto* b : frmMain.findChild<QToolBar*>(QStringLiteral("ToolBar"))
                           ->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^sb"))))
            check.read(QStringLiteral("tool bar/") + b->objectName(), b,
                       QRect(b->iconSize().width() + 10, 3, b->width() - b->iconSize().width() - 12,
                             b->height() - 6));
        QHeaderView* header =
            frmMain.findChild<ResultGrid*>(QStringLiteral("dgTable"))->horizontalHeader();
        // A section is read only if it starts at least 10 pixels inside the header's width, and at
        // most its first 56 pixels are read.
        for (int c = 0; c < header->count(); ++c)
            if (header->sectionViewportPosition(c) + 10 < header->width())
                check.read(QStringLiteral("header/%1").arg(c), header,
                           QRect(header->sectionViewportPosition(c) + 2, 2,
                                 std::min(header->sectionSize(c), 60) - 4, header->height() - 4));
        for (QLabel* panel : frmMain.findChild<QStatusBar*>()->findChildren<QLabel*>())
            check.label(QStringLiteral("status bar"), panel);

        TfrmSearch frmSearch(nullptr);
        frmSearch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frmSearch));
        for (QLabel* label : frmSearch.findChildren<QLabel*>())
            check.label(QStringLiteral("search"), label);
        for (QAbstractButton* box : frmSearch.findChildren<QAbstractButton*>()) {
            if (qobject_cast<QPushButton*>(box))
                check.button(QStringLiteral("search"), static_cast<QPushButton*>(box));
            else
                check.mark(QStringLiteral("search"), box);
        }
        // A group box title is read from x = 11, as wide as its text and as tall as the font's
        // ascent.
        for (QGroupBox* group : frmSearch.findChildren<QGroupBox*>()) {
            const int width = group->fontMetrics().horizontalAdvance(group->title());
            check.read(QStringLiteral("search/") + group->objectName(), group,
                       QRect(11, 1, width, group->fontMetrics().ascent()));
        }

        TMessageForm messageForm(&frmMain);
        // The checks run inside the callback given to setNextAnswer, with the form shown for their
        // duration. Returning false is the answer the callback gives.
        TMessageForm::setNextAnswer([&](TMessageForm& form) {
            form.show();
            for (QLabel* label : form.findChildren<QLabel*>())
                check.label(QStringLiteral("message"), label);
            for (QPushButton* b : form.findChildren<QPushButton*>())
                check.button(QStringLiteral("message"), b);
            check.mark(QStringLiteral("message"), form.checkBox());
            form.hide();
            return false;
        });
        messageForm.InitDialog(QStringLiteral("Dornvale Vodavo"),
                               QStringLiteral("Вы действительно хотите завершить работу?"),
                               QStringLiteral("Да"), QStringLiteral("Отмена"),
                               DialogIconKind::Question, true, true);

        TfrmLogo frmLogo;
        frmLogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frmLogo));
        // The about labels are read within frmLogo, and the & clips each region to the window so
        // parts past its edge are not grabbed.
        for (QLabel* label : {frmLogo.VersionLabel, frmLogo.BaseVersionLabel, frmLogo.CopyRight,
                              frmLogo.LabelEMail})
            check.read(QStringLiteral("about/") + label->objectName(), &frmLogo,
                       label->geometry().adjusted(0, 1, 0, -1) & QRect(QPoint(), frmLogo.size()));

        // Every failing region is collected before this single verify, so one run lists all of
        // them with their colours.
        QVERIFY2(check.failures().isEmpty(), qPrintable(check.failures()));
    }
};

QTEST_MAIN(LookContrastTest)
#include "LookContrastTest.moc"
