// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "common/Colours.h"
#include "main/FittedWindow.h"
#include "main/UserSettings.h"
#include "main/WindowPlacement.h"

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <array>

using namespace Colour;

// The main window as the pupil finds it right after start-up.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void controlsStandAtTheirPlaces_data();
    void controlsStandAtTheirPlaces();
    void windowOpensAtItsPlace();
    void framePlacement_data();
    void framePlacement();
    void windowMovesOntoItsScreen();
    void radiusStaysInViewAfterEnter_data();
    void radiusStaysInViewAfterEnter();
    void labStateAfterLoad();
    void canvasStartsBlankAndStripVisible();
    void graphicalButtonsShowTheirColour_data();
    void graphicalButtonsShowTheirColour();
    void focusMovesInTabOrder();
    void accessibleNames();
    void captionsLabelTheirFields_data();
    void captionsLabelTheirFields();
    void authorMarkShowsItsFocus();
    void enterPressesNoButton();
};

namespace {

QWidget *control(Form10 &form, const QString &name)
{
    return form.findChild<QWidget *>(name);
}

} // namespace

void MainWindowTest::controlsStandAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");

    const auto row = [](const char *name, QRect twips, const QString &text, double points) {
        QTest::newRow(name) << QString::fromLatin1(name) << twips << text << points;
    };
    row("Command6", {12480, 7920, 975, 375}, "Выход", 12);
    row("Command5", {9360, 6960, 1815, 615}, "Сравнение результатов", 9.75);
    row("Picture2", {120, 480, 7455, 495}, {}, 0);
    row("HScroll1", {8040, 7800, 2175, 495}, {}, 0);
    row("Command4", {7680, 6960, 1455, 615}, "Призма", 13.5);
    row("Command3", {10680, 7800, 1575, 495}, "Справка", 13.5);
    row("Command2", {11280, 6960, 1575, 615}, "Очистка", 13.5);
    row("Text4", {12480, 5640, 2055, 855}, "Text4", 13.5);
    row("Command1", {12960, 6960, 1695, 615}, "Пуск", 13.5);
    row("Text3", {11760, 4200, 2775, 615}, "34", 12);
    row("Text2", {11760, 2640, 2775, 615}, "50", 12);
    row("Text1", {11760, 1080, 2775, 615}, "60", 12);
    row("Picture1", {120, 960, 7455, 7455}, {}, 0);
    row("Shape2", {7680, 0, 3855, 1335}, {}, 0);
    row("Shape1", {11640, 240, 3135, 6495}, {}, 0);
    row("Image1", {13320, 8040, 1500, 390}, {}, 0);
    row("Label6", {7800, 1440, 3735, 5415}, "Введите данные в миллиметрах. Эти данные в качестве примера", 13.5);
    row("Label5", {12480, 5160, 2055, 375}, "Результат", 13.5);
    row("Label4", {11880, 3480, 2535, 615}, "Введите нижний катет (Enter)", 12);
    row("Label3", {11760, 1920, 2535, 615}, "Введите верхний катет (Enter)", 12);
    row("Label2", {11880, 240, 2535, 735}, "Введите радиус окружности (Enter)", 12);
    row("Label1", {7680, 0, 3855, 1335}, "Лучегран", 12);
}

void MainWindowTest::controlsStandAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, text);
    QFETCH(double, points);

    Form10 form;
    QWidget *widget = control(form, name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    QCOMPARE(widget->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    if (!text.isEmpty()) {
        const QVariant shown =
            widget->property("text").isValid() ? widget->property("text") : widget->property("plainText");
        QCOMPARE(shown.toString(), text);
    }
    if (points > 0) {
        QCOMPARE(widget->font().family(), QStringLiteral("DejaVu Sans"));
        QVERIFY(widget->font().bold());
        QCOMPARE(widget->font().pointSizeF(), points);
    }
}

void MainWindowTest::windowOpensAtItsPlace()
{
    ShownForm shown;
    QCOMPARE(shown.form.windowTitle(), QStringLiteral("Form10"));
    // The window's own place is (132, 143); where its screen is too small the program's window moves
    // (framePlacement) and scrolls.
    QCOMPARE(shown.form.size(), QSize(993, 567));
    QVERIFY(inside(shown.form).Text1->inherits("QPlainTextEdit"));
    QVERIFY(inside(shown.form).Text4->inherits("QPlainTextEdit"));
    QVERIFY(inside(shown.form).Text2->inherits("QLineEdit"));
    QCOMPARE(inside(shown.form).HScroll1->minimum(), 2);
    QCOMPARE(inside(shown.form).HScroll1->maximum(), 10);
    QCOMPARE(inside(shown.form).HScroll1->value(), 2);
    QCOMPARE(inside(shown.form).Label1->palette().color(QPalette::Window), QColor(192, 255, 255));
    // Every caption is shown whole: a label whose text would be cut off at its size is drawn smaller.
    for (QLabel *label :
         {inside(shown.form).Label1, inside(shown.form).Label2, inside(shown.form).Label3, inside(shown.form).Label4,
          inside(shown.form).Label5, static_cast<QLabel *>(inside(shown.form).Label6)}) {
        QFont drawn = label->font();
        drawn.setPointSizeF(static_cast<FittingLabel *>(label)->shownPointSize());
        const QRect needed = QFontMetrics(drawn).boundingRect(label->rect(), Qt::TextWordWrap, label->text());
        QVERIFY2(needed.height() <= label->height(), qPrintable(label->objectName()));
        QVERIFY(drawn.pointSizeF() <= label->font().pointSizeF());
    }
    QCOMPARE(static_cast<FittingLabel *>(inside(shown.form).Label6)->shownPointSize(), 13.5);
    QVERIFY(inside(shown.form).Label1->alignment() & Qt::AlignHCenter);
}

void MainWindowTest::framePlacement_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("placed");

    // The window's frame at its given place, with 1 px at the sides and the bottom and a 24 px title bar.
    const QRect frame(132, 143, 995, 592);
    QTest::newRow("fits 1280 × 1024") << frame << QRect(0, 0, 1280, 1024) << QPoint(132, 143);
    QTest::newRow("fits exactly") << frame << QRect(132, 143, 995, 592) << QPoint(132, 143);
    QTest::newRow("too far right on 1024 × 768") << frame << QRect(0, 0, 1024, 768) << QPoint(29, 143);
    QTest::newRow("too low above a 44 px panel") << frame << QRect(0, 0, 1366, 724) << QPoint(132, 132);
    QTest::newRow("too low and too far right") << frame << QRect(0, 0, 1024, 700) << QPoint(29, 108);
    QTest::newRow("left of an area beside a side panel") << frame << QRect(200, 0, 1166, 768) << QPoint(200, 143);
    QTest::newRow("above an area under a top panel") << frame << QRect(0, 150, 1280, 874) << QPoint(132, 150);
    QTest::newRow("larger than 800 × 560") << frame << QRect(0, 0, 800, 560) << QPoint(0, 0);
    QTest::newRow("larger than an area of the second screen")
        << QRect(1500, 200, 995, 592) << QRect(1280, 30, 800, 570) << QPoint(1280, 30);
    QTest::newRow("wider only, on 800 × 600") << frame << QRect(0, 0, 800, 600) << QPoint(0, 8);
    QTest::newRow("taller only") << frame << QRect(0, 0, 1280, 500) << QPoint(132, 0);
}

void MainWindowTest::framePlacement()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, placed);
    QCOMPARE(FramePositionWithin(frame, available), placed);
}

void MainWindowTest::windowMovesOntoItsScreen()
{
    // A user who has chosen 100 %, where the window would start smaller to fit a small screen.
    UserSettings::SetZoom(100);
    FittedWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect available = window.screen()->availableGeometry();
    // Shown at (132, 143), the 993 × 567 window is wider than any screen the tests run on: its frame lies on
    // the area from its left edge and is as wide, and the controls keep their size inside it.
    QVERIFY(available.width() < 993);
    QVERIFY(available.contains(window.frameGeometry()));
    QCOMPARE(window.frameGeometry().left(), available.left());
    QCOMPARE(window.frameGeometry().width(), available.width());
    QCOMPARE(window.form().size(), QSize(993, 567));

    // Shown again after a move off the screen, it comes back.
    window.hide();
    window.move(available.right() - 50, available.bottom() - 50);
    window.show();
    QVERIFY(available.contains(window.frameGeometry()));
    StartWithNoSettings();
}

void MainWindowTest::radiusStaysInViewAfterEnter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("radius");
    QTest::newRow("60") << "60"
                        << " 60" << 60.0;
    QTest::newRow("60.5 typed after a blank line") << "\n60.5"
                                                   << " 60.5" << 60.5;
}

void MainWindowTest::radiusStaysInViewAfterEnter()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, radius);
    ShownForm window;
    Form10 &form = window.form;
    retype(inside(form).Text1, typed.replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    pressEnter(inside(form).Text1);

    // The line break is there, the caret on the new line after it, and the field shows the radius.
    QCOMPARE(inside(form).Text1->toPlainText(), shown + QLatin1Char('\n'));
    QCOMPARE(inside(form).Text1->textCursor().blockNumber(), 1);
    QCOMPARE(inside(form).Text1->verticalScrollBar()->value(), 0);
    QCOMPARE(inside(form).Text1->cursorForPosition(QPoint(4, 4)).block().text(), shown);

    QTest::mouseClick(inside(form).Command1, Qt::LeftButton);
    QCOMPARE(inside(form).lab.Radius, radius);
}

void MainWindowTest::labStateAfterLoad()
{
    Form10 form;
    const LabState &lab = inside(form).lab;
    QCOMPARE(lab.LoopIndex, 7);
    QCOMPARE(lab.RunCount, 0);
    QCOMPARE(lab.CompareReady, false);
    QCOMPARE(lab.PrismRunning, false);
    // The fields show 60, 50 and 34, but nothing has read them yet.
    QCOMPARE(lab.Radius, 0.0);
    QCOMPARE(lab.UpperLeg, 0.0);
    QCOMPARE(lab.LowerLeg, 0.0);
    QCOMPARE(lab.RayColor, Black);
    for (int row = 1; row <= RunTable::Rows; ++row)
        QCOMPARE(lab.RunN[row] + lab.RunNCopy[row] + lab.RunDeltaN[row] + lab.RunDeltaNCopy[row], 0.0);
}

void MainWindowTest::canvasStartsBlankAndStripVisible()
{
    ShownForm shown;
    PictureBox *canvas = inside(shown.form).Picture1;
    QCOMPARE(canvas->PenWidth(), 1);
    QCOMPARE(canvas->BackColor(), White);
    // 497 logical pixels square, at the screen's device pixel ratio.
    QCOMPARE(canvas->image().size(), (QSizeF(497, 497) * canvas->devicePixelRatioF()).toSize());
    for (const QPointF &point : {QPointF(0, 0), QPointF(-100, -100), QPointF(99.9, 99.9), QPointF(-50, 50)})
        QCOMPARE(canvas->PixelColorAt(point.x(), point.y()), White); // no axes, no shading

    // The measurement scale is set: the bottom-right corner is (100, 100).
    QCOMPARE(canvas->LogicalScale().toPixel(100, 100), QPointF(497, 497));

    QVERIFY(inside(shown.form).Picture2->isVisible());
    const QImage strip = inside(shown.form).Picture2->grab().toImage();
    QCOMPARE(strip.pixelColor(2, 10), inside(shown.form).Picture2->image().pixelColor(2, 10));
    QVERIFY(strip.pixelColor(2, 10) != QColor(Qt::white));
}

void MainWindowTest::graphicalButtonsShowTheirColour_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("Fusion") << "Fusion";
    QTest::newRow("Windows") << "Windows";
}

void MainWindowTest::graphicalButtonsShowTheirColour()
{
    QFETCH(QString, style);
    QApplication::setStyle(QStyleFactory::create(style));
    ShownForm shown;
    // The control colours as the window's layout gives them, not as the program names them.
    const std::array<std::pair<CommandButton *, QRgb>, 4> buttons{{{inside(shown.form).Command1, qRgb(255, 128, 128)},
                                                                   {inside(shown.form).Command2, qRgb(255, 255, 192)},
                                                                   {inside(shown.form).Command3, qRgb(255, 255, 255)},
                                                                   {inside(shown.form).Command4, qRgb(192, 192, 255)}}};
    for (const auto &[button, colour] : buttons) {
        const QImage face = button->grab().toImage();
        // Points in logical pixels, read at the grab's device pixel ratio.
        const qreal ratio = face.devicePixelRatio();
        const auto faceAt = [&face, ratio](int x, int y) {
            return face.pixel(static_cast<int>((x + 0.5) * ratio), static_cast<int>((y + 0.5) * ratio));
        };
        QCOMPARE(faceAt(4, button->height() / 2), colour);
        QCOMPARE(faceAt(button->width() - 5, 4), colour);
    }
}

void MainWindowTest::focusMovesInTabOrder()
{
    ShownForm shown;
    Form10 &form = shown.form;
    QCOMPARE(QApplication::focusWidget(), inside(form).Picture1);
    for (const QWidget *next : std::initializer_list<const QWidget *>{
             inside(form).Text1, inside(form).Text2, inside(form).Text3, inside(form).Command1, inside(form).Text4,
             inside(form).Command2, inside(form).Command3, inside(form).Command4, inside(form).HScroll1,
             inside(form).Picture2, inside(form).Command5, inside(form).Command6, inside(form).Image1,
             inside(form).Picture1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void MainWindowTest::accessibleNames()
{
    ShownForm shown;
    Form10 &form = shown.form;
    const auto nameOf = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(nameOf(inside(form).Command1), QStringLiteral("Пуск"));
    QCOMPARE(nameOf(inside(form).Command5), QStringLiteral("Сравнение результатов"));
    QCOMPARE(nameOf(inside(form).Text1), QStringLiteral("Введите радиус окружности (Enter)"));
    QCOMPARE(nameOf(inside(form).Text2), QStringLiteral("Введите верхний катет (Enter)"));
    QCOMPARE(nameOf(inside(form).Text3), QStringLiteral("Введите нижний катет (Enter)"));
    QCOMPARE(nameOf(inside(form).Text4), QStringLiteral("Результат"));
    inside(form).Command2->setText(QStringLiteral("Стоп"));
    QCOMPARE(nameOf(inside(form).Command2), QStringLiteral("Стоп")); // the name follows the caption
    QCOMPARE(nameOf(&form), QStringLiteral("Лучегран"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Form10"));
}

void MainWindowTest::captionsLabelTheirFields_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");
    QTest::newRow("radius") << "Label2"
                            << "Text1";
    QTest::newRow("upper leg") << "Label3"
                               << "Text2";
    QTest::newRow("lower leg") << "Label4"
                               << "Text3";
    QTest::newRow("result") << "Label5"
                            << "Text4";
}

void MainWindowTest::captionsLabelTheirFields()
{
    QFETCH(QString, label);
    QFETCH(QString, field);
    ShownForm shown;
    QAccessibleInterface *fieldInterface = QAccessible::queryAccessibleInterface(control(shown.form, field));
    QAccessibleInterface *labelInterface = QAccessible::queryAccessibleInterface(control(shown.form, label));
    const auto labels = fieldInterface->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first, labelInterface);
    const auto labelled = labelInterface->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first, fieldInterface);
}

void MainWindowTest::authorMarkShowsItsFocus()
{
    ShownForm shown;
    ImageBox *mark = inside(shown.form).Image1;
    const QImage unfocused = mark->grab().toImage();
    mark->setFocus();
    QVERIFY(mark->hasFocus());
    const QImage focused = mark->grab().toImage();
    // The frame runs round the edge; the picture's middle stays as it was.
    QVERIFY(focused != unfocused);
    QCOMPARE(focused.pixel(50, 13), unfocused.pixel(50, 13));
}

void MainWindowTest::enterPressesNoButton()
{
    ShownForm shown;
    Form10 &form = shown.form;
    QList<QSignalSpy *> spies;
    for (QPushButton *button : form.findChildren<QPushButton *>()) {
        QVERIFY(!button->autoDefault());
        QVERIFY(!button->isDefault());
        spies << new QSignalSpy(button, &QPushButton::clicked);
    }
    inside(form).Picture1->setFocus();
    QTest::keyClick(inside(form).Picture1, Qt::Key_Return);
    QTest::keyClick(inside(form).Picture1, Qt::Key_Escape);
    for (QSignalSpy *spy : spies)
        QCOMPARE(spy->size(), 0);
    qDeleteAll(spies);
}

LUCHEGRAN_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
