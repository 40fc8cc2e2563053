// SPDX-License-Identifier: GPL-3.0-or-later
#include "Form10.h"

#include "about/Form11.h"
#include "common/Colours.h"
#include "common/ProgramFont.h"
#include "common/Twips.h"
#include "controls/KeyCodes.h"
#include "controls/LineFieldAccessibility.h"
#include "controls/MultiLineField.h"
#include "demos/DemoDescriptions.h"
#include "demos/RandomSource.h"
#include "demos/SpectrumStrip.h"
#include "main/RecoveryFile.h"
#include "main/UserSettings.h"
#include "main/Zoom.h"
#include "measurement/MeasurementFrame.h"
#include "summary/SummaryWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <array>
#include <functional>
#include <utility>

namespace {

const char *const AuthorMarkPicture = ":/assets/author-mark.png";

// Bold, with Cyrillic glyphs, at each control's own point size.
QFont controlFont(double points)
{
    QFont font(QString::fromLatin1(ProgramFontFamily));
    font.setBold(true);
    font.setPointSizeF(points);
    return font;
}

} // namespace

Form10::Form10() : NextRandom(FixedSeedRandom())
{
    takeChosenZoom();
    buildControls();
    connectHandlers();
    addClassWorksCommand();
    addResultCommands();
    addZoomCommands();
    useContrast(UserSettings::Contrast());
    Form_Load();
    // The canvases at the zoom, from the start.
    followPixelRatio(Picture1->ScreenRatio());
}

// The controls go after the window's own parts; one that hands the focus on, on its way out, must find no
// handler of a window already half gone.
Form10::~Form10()
{
    for (QObject *child : children())
        disconnect(child, nullptr, this, nullptr);
}

void Form10::buildControls()
{
    using Look = CommandButton::Look;
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Form10"));
    setGeometry(QRect(TwipsPoint(1980, 2145), UnzoomedSize));

    // Made in this order, which is the order they lie in, one over the other: each is made and named, then all
    // are placed and given their fonts at the zoom; a text box's text comes after its font, so that it is laid
    // out in that font only.
    struct Control {
        std::function<QWidget *()> make;
        const char *name;
        QRect geometry;
        double fontPoints; // 0: the window's font
    };
    const auto button = [this](const char *caption, Look look, QRgb backColour) {
        return new CommandButton(QString::fromUtf8(caption), look, backColour, this);
    };
    const auto label = [this](const char *caption) { return new FittingLabel(QString::fromUtf8(caption), this); };
    const std::array<Control, 22> controls{{
        {[&] { return Shape1 = new ShapeBox(this); }, "Shape1", TwipsRect(11640, 240, 3135, 6495), 0},
        {[&] { return Command6 = button("Выход", Look::Standard, 0); }, "Command6", TwipsRect(12480, 7920, 975, 375),
         12},
        {[&] { return Command5 = button("Сравнение результатов", Look::Standard, 0); }, "Command5",
         TwipsRect(9360, 6960, 1815, 615), 9.75},
        {[&] { return Picture2 = new PictureBox(TwipsSize(7455, 495), this); }, "Picture2",
         TwipsRect(120, 480, 7455, 495), 0},
        {[&] { return HScroll1 = new SpeedBar(this); }, "HScroll1", TwipsRect(8040, 7800, 2175, 495), 0},
        {[&] { return Command4 = button("Призма", Look::Graphical, Colour::PrismButton); }, "Command4",
         TwipsRect(7680, 6960, 1455, 615), 13.5},
        {[&] { return Command3 = button("Справка", Look::Graphical, Colour::HelpButton); }, "Command3",
         TwipsRect(10680, 7800, 1575, 495), 13.5},
        {[&] { return Command2 = button("Очистка", Look::Graphical, Colour::ClearButton); }, "Command2",
         TwipsRect(11280, 6960, 1575, 615), 13.5},
        {[&] { return Text4 = new MultiLineField(QString(), this); }, "Text4", TwipsRect(12480, 5640, 2055, 855), 13.5},
        {[&] { return Command1 = button("Пуск", Look::Graphical, Colour::StartButton); }, "Command1",
         TwipsRect(12960, 6960, 1695, 615), 13.5},
        {[&] { return Text3 = new QLineEdit(this); }, "Text3", TwipsRect(11760, 4200, 2775, 615), 12},
        {[&] { return Text2 = new QLineEdit(this); }, "Text2", TwipsRect(11760, 2640, 2775, 615), 12},
        {[&] { return Text1 = new MultiLineField(QString(), this); }, "Text1", TwipsRect(11760, 1080, 2775, 615), 12},
        {[&] { return Picture1 = new PictureBox(TwipsSize(7455, 7455), this); }, "Picture1",
         TwipsRect(120, 960, 7455, 7455), 0},
        {[&] { return Image1 = new ImageBox(QString::fromLatin1(AuthorMarkPicture), this); }, "Image1",
         QRect(TwipsRect(13320, 8040, 0, 0).topLeft(), QSize()), 0},
        {[&] { return Label6 = label("Введите данные в миллиметрах. Эти данные в качестве примера"); }, "Label6",
         TwipsRect(7800, 1440, 3735, 5415), 13.5},
        {[&] { return Label5 = label("Результат"); }, "Label5", TwipsRect(12480, 5160, 2055, 375), 13.5},
        {[&] { return Label4 = label("Введите нижний катет (Enter)"); }, "Label4", TwipsRect(11880, 3480, 2535, 615),
         12},
        {[&] { return Label3 = label("Введите верхний катет (Enter)"); }, "Label3", TwipsRect(11760, 1920, 2535, 615),
         12},
        {[&] { return Label2 = label("Введите радиус окружности (Enter)"); }, "Label2",
         TwipsRect(11880, 240, 2535, 735), 12},
        {[&] { return Label1 = label("Label1"); }, "Label1", TwipsRect(7680, 0, 3855, 1335), 12},
        {[&] { return Shape2 = new ShapeBox(this); }, "Shape2", TwipsRect(7680, 0, 3855, 1335), 0},
    }};
    for (const Control &control : controls) {
        QWidget *widget = control.make();
        widget->setObjectName(QString::fromLatin1(control.name));
        // A picture keeps its own size.
        const QRect unzoomed =
            control.geometry.isEmpty() ? QRect(control.geometry.topLeft(), widget->size()) : control.geometry;
        placedControls.push_back({widget, unzoomed, control.fontPoints});
    }
    placeControls();

    for (QWidget *field : std::array<QWidget *, 4>{Text1, Text2, Text3, Text4})
        ShowFocusFrame(field);
    ReadWholeToScreenReaders(Text2);
    ReadWholeToScreenReaders(Text3);
    for (MultiLineField *field : std::array{Text4, Text1}) {
        field->setTabChangesFocus(true);
        field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    Text4->setPlainText(QStringLiteral("Text4"));
    Text3->setText(QStringLiteral("34"));
    Text2->setText(QStringLiteral("50"));
    Text1->setPlainText(QStringLiteral("60"));
    // A number fits the field's width; one long pasted line laid out unwrapped costs time in its length only.
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);

    Picture2->SetPicture(SpectrumStripPicture());
    HScroll1->setRange(2, 10);
    HScroll1->setValue(2);
    HScroll1->setPageStep(1);
    HScroll1->setFocusPolicy(Qt::StrongFocus);
    // A focus stop, so that the about window opens from the keyboard too.
    Image1->setFocusPolicy(Qt::StrongFocus);
    Image1->stackUnder(Command6); // the mark's left edge lies under the Exit button
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setAutoFillBackground(true);
    QPalette titlePalette = Label1->palette();
    titlePalette.setColor(QPalette::Window, QColor(Colour::TitleBack));
    Label1->setPalette(titlePalette);
    // The outline of the input column lies under the fields; the title's outline over its label.
    Shape1->lower();
    Shape2->raise();

    ResultNotice = new Announcement(this);
    ResultNotice->setObjectName(QStringLiteral("ResultNotice"));
    MessageNotice = new Announcement(this);
    MessageNotice->setObjectName(QStringLiteral("MessageNotice"));
    CommandNotice = new Announcement(this);
    CommandNotice->setObjectName(QStringLiteral("CommandNotice"));
    nameForScreenReaders();

    // The author mark comes last.
    const std::array<QWidget *, 14> focusOrder{Picture1, Text1,    Text2,    Text3,    Command1, Text4,    Command2,
                                               Command3, Command4, HScroll1, Picture2, Command5, Command6, Image1};
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
    Picture1->setFocus();
}

void Form10::placeControls()
{
    setFixedSize(ZoomedSize(UnzoomedSize, zoomPercent));
    for (const PlacedControl &placed : placedControls) {
        placed.control->setGeometry(ZoomedRect(placed.unzoomed, zoomPercent));
        if (placed.fontPoints > 0)
            placed.control->setFont(controlFont(placed.fontPoints * zoomPercent / UnzoomedPercent));
    }
}

void Form10::nameForScreenReaders()
{
    setAccessibleName(QStringLiteral("Лучегран"));
    Picture1->setAccessibleName(QStringLiteral("Чертёж"));
    Picture2->setAccessibleName(QStringLiteral("Спектр"));
    Picture2->setAccessibleDescription(SpectrumStripDescription());
    HScroll1->setAccessibleName(QStringLiteral("Скорость призмы"));
    Text4->setAccessibleName(QStringLiteral("Результат"));
    Image1->setAccessibleName(QStringLiteral("О программе"));
    Text1->setAccessibleName(Label2->text());
    Text2->setAccessibleName(Label3->text());
    Text3->setAccessibleName(Label4->text());
    // Each caption labels its field, so that a screen reader names the field by it.
    Label2->setBuddy(Text1);
    Label3->setBuddy(Text2);
    Label4->setBuddy(Text3);
    Label5->setBuddy(Text4);
}

void Form10::connectHandlers()
{
    connect(Command1, &QPushButton::clicked, this, &Form10::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form10::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form10::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form10::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form10::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form10::Command6_Click);
    connect(Picture1, &PictureBox::MouseDown, this, &Form10::Picture1_MouseDown);
    stepsAfterFrame.setSingleShot(true);
    connect(&stepsAfterFrame, &QTimer::timeout, this, &Form10::runStepsAfterFrame);
    connect(Picture1, &PictureBox::Cleared, this, &Form10::canvasCleared);
    Picture1->TakeKeyboardPresses();
    connect(Picture1, &PictureBox::CrossHairChanged, this, &Form10::describeCanvas);
    // A screen reader leaves the changed description of the focused canvas unread: each step is said.
    connect(Picture1, &PictureBox::CrossHairMoved, this,
            [this] { confirm(CrossHairDescription(Picture1->CrossHair().x(), Picture1->CrossHair().y())); });
    connect(Image1, &ImageBox::Click, this, &Form10::Image1_Click);
    for (QWidget *field : {static_cast<QWidget *>(Text1), static_cast<QWidget *>(Text2), static_cast<QWidget *>(Text3)})
        field->installEventFilter(this);

    connect(&prismTimer, &FrameTimer::timeout, this, &Form10::PrismFrame);

    auto *contrast = new QAction(this);
    contrast->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    contrast->setShortcutContext(Qt::WindowShortcut);
    connect(contrast, &QAction::triggered, this, &Form10::ToggleContrast);
    addAction(contrast);
}

// KeyDown comes before the field sees the key, and the field still gets it afterwards. Tab and Shift+Tab
// only move the focus on: they are no key in the field. A modifier pressed on its own is a key like any other,
// so the Shift held down before a Tab still has its KeyDown.
bool Form10::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return QWidget::eventFilter(watched, event);
    const int keyCode = KeyCodeOf(key->key());
    if (watched == Text1 && keyCode == EnterKeyCode) {
        Text1_KeyDown(keyCode, key->modifiers());
        // The field breaks the line after the radius and would scroll on to the empty new line: it takes
        // the key here and now, and then the radius is brought back into view.
        static_cast<QObject *>(Text1)->event(event);
        Text1->verticalScrollBar()->setValue(0);
        return true;
    }
    if (watched == Text1)
        Text1_KeyDown(keyCode, key->modifiers());
    else if (watched == Text2)
        Text2_KeyDown(keyCode, key->modifiers());
    else if (watched == Text3)
        Text3_KeyDown(keyCode, key->modifiers());
    return QWidget::eventFilter(watched, event);
}

void Form10::Form_Load()
{
    Picture1->SetScale(MeasurementScale);
    Picture2->setVisible(true);
    ClearRuns(lab, lab.LoopIndex);
    Label1->setText(QStringLiteral("Лучегран"));
    describeCanvas();
}

void Form10::putOnCanvas(const Drawing &drawing)
{
    const Scene::Placed placed{Picture1->UserRect(), Picture1->PenWidth(), drawing};
    Draw(*Picture1, drawing, lab.LoopIndex);
    // A canvas pressed on for hours keeps its oldest drawings as the pixels they left.
    scene.add(placed, *Picture1);
    describeCanvas();
}

void Form10::canvasCleared()
{
    scene.clear(*Picture1);
    describeCanvas();
}

// The scene keeps its words; only the cross-hair's place is said anew, so a move costs the same however
// much the canvas shows.
void Form10::describeCanvas()
{
    QString description = scene.description();
    if (Picture1->CrossHairShown()) {
        const QPointF at = Picture1->CrossHair();
        description += QLatin1Char(' ') + CrossHairDescription(at.x(), at.y());
    }
    if (Picture1->accessibleDescription() != description)
        Picture1->setAccessibleDescription(description);
}

void Form10::drawShownAgain(const std::function<void()> &change)
{
    // The change and the drawing again erase the canvas first, which would forget what it is to draw.
    Scene shown = std::move(scene);
    change();
    DrawAgain(*Picture1, shown);
    scene = std::move(shown);
    describeCanvas();
}

void Form10::followPixelRatio(qreal ratio)
{
    const double zoom = static_cast<double>(zoomPercent) / UnzoomedPercent;
    if (ratio == Picture1->ScreenRatio() && zoom == Picture1->Zoom())
        return;
    drawShownAgain([this, ratio, zoom] { Picture1->ShowZoomed(ratio, zoom); });
    Picture2->ShowZoomed(ratio, zoom);
}

void Form10::useContrast(bool on)
{
    // The spectrum strip keeps its colours: the prism reads its rays from them.
    const Palette &palette = on ? ContrastPalette() : LabPalette();
    if (palette != Picture1->ChosenColours())
        drawShownAgain([this, &palette] { Picture1->SetPalette(palette); });
}

void Form10::ToggleContrast()
{
    const bool on = Picture1->ChosenColours() != ContrastPalette();
    UserSettings::SetContrast(on);
    useContrast(on);
    confirm(on ? QStringLiteral("Контрастный режим включён") : QStringLiteral("Контрастный режим выключен"));
}

void Form10::writeResult(const QString &text, const QString &said)
{
    Text4->setPlainText(text);
    ResultNotice->Announce(said.isEmpty() ? text : said);
}

void Form10::writeMessage(const QString &text, const QString &said)
{
    Label6->setText(text);
    MessageNotice->Announce(said.isEmpty() ? text : said);
}

void Form10::writeHint(const QString &text)
{
    if (text != Text4->toPlainText())
        writeResult(text);
}

void Form10::confirm(const QString &text)
{
    CommandNotice->Announce(text);
}

void Form10::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // The window the controls are shown in: the program's scrolling window, or this one on its own. Its
    // screen may differ from the one the canvas was made for, and it may move to another.
    QWindow *shownIn = window()->windowHandle();
    if (shownIn != followedWindow) {
        if (followedWindow != nullptr)
            disconnect(followedWindow, &QWindow::screenChanged, this, nullptr);
        followedWindow = shownIn;
        connect(shownIn, &QWindow::screenChanged, this, [this] { followPixelRatio(devicePixelRatioF()); });
    }
    followPixelRatio(devicePixelRatioF());
}

// The window's frame goes to the screen once this paint and its controls' are done; what waits for the first
// one comes after it.
void Form10::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!framePainted) {
        framePainted = true;
        runStepsAfterFrameSoon();
    }
}

void Form10::AfterFirstFrame(std::function<void()> step)
{
    stepsAfterFirstFrame.push_back(std::move(step));
    if (framePainted)
        runStepsAfterFrameSoon();
}

// From the event loop, once the frame has gone to the screen; kept waiting until then, so that what waits
// for them can tell.
void Form10::runStepsAfterFrameSoon()
{
    if (!stepsAfterFrame.isActive())
        stepsAfterFrame.start(0);
}

void Form10::runStepsAfterFrame()
{
    for (const std::function<void()> &step : std::exchange(stepsAfterFirstFrame, {}))
        step();
}

void Form10::closeEvent(QCloseEvent *event)
{
    EndProgram();
    event->accept();
}

void Form10::EndProgram()
{
    endRecovery();
    lab.PrismRunning = false;
    prismTimer.stop();
    if (about)
        about->hide();
    if (!classSummary.isNull())
        classSummary->hide();
    window()->hide();
    QCoreApplication::quit();
}

// The plain commands: Clear, Help and Exit.

void Form10::Command2_Click()
{
    // The one stop is said with the message that follows it, so that neither cuts the other short.
    const bool stopping = Command2->text() == QStringLiteral("Стоп");
    lab.PrismRunning = false; // a running animation ends at its next frame
    Command2->setText(QStringLiteral("Очистка"));

    lab.CompareReady = false;
    ClearRuns(lab, lab.LoopIndex);
    lab.MeanN = 0;

    Picture1->Clear();
    Picture1->SetPenWidth(1);
    Picture1->SetScale(MeasurementScale);
    putOnCanvas(Drawn::Axes{});

    Text1->clear();
    Text2->clear();
    Text3->clear();
    Text4->clear();
    const QString message = QStringLiteral("Введите данные в миллиметрах.");
    writeMessage(message, stopping ? QStringLiteral("Анимация призмы остановлена. ") + message : QString());
}

void Form10::Command3_Click()
{
    lab.HelpLines[1] = QStringLiteral("Выполните работу по описанию в учебнике. ");
    lab.HelpLines[2] =
        QStringLiteral("После выполнения построений, измерьте катеты и введите их в соответствующие окна программы. ");
    lab.HelpLines[3] =
        QStringLiteral("Результаты выпишите в тетрадь. После 2-3-х измерений сравните результат и сделайте вывод.");
    lab.HelpLines[4] = QStringLiteral(" Нажмите 'Пуск', смотрите образец, а также ход лучей в призме.");
    writeMessage(lab.HelpLines[1] + lab.HelpLines[2] + lab.HelpLines[3] + lab.HelpLines[4]);
}

void Form10::Command6_Click()
{
    EndProgram();
}

// The about window is made on its first showing and kept for the next.
void Form10::Image1_Click()
{
    if (!about)
        about = std::make_unique<Form11>();
    about->show();
}
