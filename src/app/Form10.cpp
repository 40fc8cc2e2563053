// SPDX-License-Identifier: GPL-3.0-or-later
#include "Form10.h"

#include "KeyCodes.h"
#include "MultiLineField.h"
#include "WindowPlacement.h"
#include "about/Form11.h"
#include "common/Colours.h"
#include "common/EmbeddedPicture.h"
#include "common/Twips.h"
#include "demos/DemoDescriptions.h"
#include "demos/RandomSource.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <array>
#include <utility>

namespace {

const char *const SpectrumPicture = ":/assets/spectrum.png";
const char *const AuthorMarkPicture = ":/assets/author-mark.png";

QRect twips(int left, int top, int width, int height)
{
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel};
}

QSize twipsSize(int width, int height)
{
    return {width / TwipsPerPixel, height / TwipsPerPixel};
}

// Bold, with Cyrillic glyphs, at each control's own point size.
QFont controlFont(double points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPointSizeF(points);
    return font;
}

template <typename Control> Control *place(Control *control, const QRect &geometry, double fontPoints)
{
    control->setGeometry(geometry);
    if (fontPoints > 0)
        control->setFont(controlFont(fontPoints));
    return control;
}

template <typename Label = FittingLabel>
Label *makeLabel(const QString &caption, const QRect &geometry, double fontPoints, QWidget *parent)
{
    return place(new Label(caption, parent), geometry, fontPoints);
}

CommandButton *makeButton(const QString &caption, CommandButton::Look look, QRgb backColour, const QRect &geometry,
                          double fontPoints, QWidget *parent)
{
    return place(new CommandButton(caption, look, backColour, parent), geometry, fontPoints);
}

template <typename Field = MultiLineField>
Field *makeMultiLineField(const QString &text, const QRect &geometry, double fontPoints, QWidget *parent)
{
    // The text comes last: it is laid out once, in the field's own font and width.
    auto *field = place(new Field(QString(), parent), geometry, fontPoints);
    field->setTabChangesFocus(true);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->QPlainTextEdit::setPlainText(text);
    return field;
}

} // namespace

Form10::Form10() : NextRandom(FixedSeedRandom())
{
    buildControls();
    connectHandlers();
    addResultCommands();
    Form_Load();
}

Form10::~Form10() = default;

void Form10::buildControls()
{
    using Look = CommandButton::Look;
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Form10"));
    setGeometry(twips(1980, 2145, 14895, 8505));
    setFixedSize(size());

    Shape1 = place(new ShapeBox(this), twips(11640, 240, 3135, 6495), 0);

    Command6 = makeButton(QStringLiteral("Выход"), Look::Standard, 0, twips(12480, 7920, 975, 375), 12, this);
    Command5 = makeButton(QStringLiteral("Сравнение результатов"), Look::Standard, 0, twips(9360, 6960, 1815, 615),
                          9.75, this);
    Picture2 = place(new PictureBox(twipsSize(7455, 495), this), twips(120, 480, 7455, 495), 0);
    Picture2->SetPicture(readEmbeddedPng(QString::fromLatin1(SpectrumPicture)));
    Picture2->setAccessibleName(QStringLiteral("Спектр"));
    Picture2->setAccessibleDescription(SpectrumStripDescription());
    HScroll1 = place(new QScrollBar(Qt::Horizontal, this), twips(8040, 7800, 2175, 495), 0);
    HScroll1->setRange(2, 10);
    HScroll1->setValue(2);
    HScroll1->setPageStep(1);
    HScroll1->setFocusPolicy(Qt::StrongFocus);
    HScroll1->setAccessibleName(QStringLiteral("Скорость призмы"));
    Command4 = makeButton(QStringLiteral("Призма"), Look::Graphical, Colour::PrismButton, twips(7680, 6960, 1455, 615),
                          13.5, this);
    Command3 = makeButton(QStringLiteral("Справка"), Look::Graphical, Colour::HelpButton, twips(10680, 7800, 1575, 495),
                          13.5, this);
    Command2 = makeButton(QStringLiteral("Очистка"), Look::Graphical, Colour::ClearButton,
                          twips(11280, 6960, 1575, 615), 13.5, this);
    Text4 = makeMultiLineField<ResultField>(QStringLiteral("Text4"), twips(12480, 5640, 2055, 855), 13.5, this);
    Text4->setAccessibleName(QStringLiteral("Результат"));
    Command1 = makeButton(QStringLiteral("Пуск"), Look::Graphical, Colour::StartButton, twips(12960, 6960, 1695, 615),
                          13.5, this);
    // Each field's text comes after its font, so that it is laid out in that font only.
    Text3 = place(new QLineEdit(this), twips(11760, 4200, 2775, 615), 12);
    Text3->setText(QStringLiteral("34"));
    Text2 = place(new QLineEdit(this), twips(11760, 2640, 2775, 615), 12);
    Text2->setText(QStringLiteral("50"));
    Text1 = makeMultiLineField(QStringLiteral("60"), twips(11760, 1080, 2775, 615), 12, this);
    // A number fits the field's width; one long pasted line laid out unwrapped costs time in its length only.
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Picture1 = place(new PictureBox(twipsSize(7455, 7455), this), twips(120, 960, 7455, 7455), 0);
    Picture1->setAccessibleName(QStringLiteral("Чертёж"));

    Image1 = new ImageBox(QString::fromLatin1(AuthorMarkPicture), this);
    // A focus stop, so that the about window opens from the keyboard too; set before anything asks what the
    // mark is to a screen reader.
    Image1->setFocusPolicy(Qt::StrongFocus);
    Image1->move(twips(13320, 8040, 0, 0).topLeft());
    Image1->setAccessibleName(QStringLiteral("О программе"));
    Image1->stackUnder(Command6); // the mark's left edge lies under the Exit button
    Label6 = makeLabel<MessageLabel>(QStringLiteral("Введите данные в миллиметрах. Эти данные в качестве примера"),
                                     twips(7800, 1440, 3735, 5415), 13.5, this);
    Label5 = makeLabel(QStringLiteral("Результат"), twips(12480, 5160, 2055, 375), 13.5, this);
    Label4 = makeLabel(QStringLiteral("Введите нижний катет (Enter)"), twips(11880, 3480, 2535, 615), 12, this);
    Label3 = makeLabel(QStringLiteral("Введите верхний катет (Enter)"), twips(11760, 1920, 2535, 615), 12, this);
    Label2 = makeLabel(QStringLiteral("Введите радиус окружности (Enter)"), twips(11880, 240, 2535, 735), 12, this);
    Label1 = makeLabel(QStringLiteral("Label1"), twips(7680, 0, 3855, 1335), 12, this);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setAutoFillBackground(true);
    QPalette titlePalette = Label1->palette();
    titlePalette.setColor(QPalette::Window, QColor(Colour::TitleBack));
    Label1->setPalette(titlePalette);
    Shape2 = place(new ShapeBox(this), twips(7680, 0, 3855, 1335), 0);
    ResultNotice = new Announcement(this);
    ResultNotice->setObjectName(QStringLiteral("ResultNotice"));
    MessageNotice = new Announcement(this);
    MessageNotice->setObjectName(QStringLiteral("MessageNotice"));

    Text1->setAccessibleName(Label2->text());
    Text2->setAccessibleName(Label3->text());
    Text3->setAccessibleName(Label4->text());
    // Each caption labels its field, so that a screen reader names the field by it.
    Label2->setBuddy(Text1);
    Label3->setBuddy(Text2);
    Label4->setBuddy(Text3);
    Label5->setBuddy(Text4);
    setAccessibleName(QStringLiteral("Лучегран"));

    const std::array<std::pair<QWidget *, const char *>, 22> names{
        {{Command1, "Command1"}, {Command2, "Command2"}, {Command3, "Command3"}, {Command4, "Command4"},
         {Command5, "Command5"}, {Command6, "Command6"}, {Text1, "Text1"},       {Text2, "Text2"},
         {Text3, "Text3"},       {Text4, "Text4"},       {Picture1, "Picture1"}, {Picture2, "Picture2"},
         {HScroll1, "HScroll1"}, {Label1, "Label1"},     {Label2, "Label2"},     {Label3, "Label3"},
         {Label4, "Label4"},     {Label5, "Label5"},     {Label6, "Label6"},     {Shape1, "Shape1"},
         {Shape2, "Shape2"},     {Image1, "Image1"}}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));

    // The outline of the input column lies under the fields; the title's outline over its label.
    Shape1->lower();
    Shape2->raise();

    // The author mark comes last.
    const std::array<QWidget *, 14> focusOrder{Picture1, Text1,    Text2,    Text3,    Command1, Text4,    Command2,
                                               Command3, Command4, HScroll1, Picture2, Command5, Command6, Image1};
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
    Picture1->setFocus();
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
    connect(Image1, &ImageBox::Click, this, &Form10::Image1_Click);
    connect(Text4, &ResultField::resultChanged, ResultNotice, &Announcement::Announce);
    connect(Label6, &MessageLabel::textChanged, MessageNotice, &Announcement::Announce);
    for (QWidget *field : {static_cast<QWidget *>(Text1), static_cast<QWidget *>(Text2), static_cast<QWidget *>(Text3)})
        field->installEventFilter(this);

    connect(&prismTimer, &FrameTimer::timeout, this, &Form10::PrismFrame);
}

// KeyDown comes before the field sees the key, and the field still gets it afterwards. A window manager
// adds its frame only once the window is shown: the window is fitted again, frame and all, when it is moved
// into the frame or exposed with it.
bool Form10::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::Expose || event->type() == QEvent::Move) && watched == windowHandle()) {
        if (windowHandle()->isExposed() && windowHandle()->frameMargins() != fittedFrameMargins)
            fitOnScreen();
    }
    if (watched == Picture1 && event->type() == QEvent::ContextMenu)
        return canvasMenuEvent(static_cast<QContextMenuEvent *>(event));
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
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
    }
    return QWidget::eventFilter(watched, event);
}

void Form10::Form_Load()
{
    Picture1->SetScale(-100, -100, 100, 100);
    Picture2->setVisible(true);
    lab.RunCount = 0;
    for (lab.LoopIndex = 1; lab.LoopIndex <= RunTable::Rows; ++lab.LoopIndex) {
        lab.RunN[lab.LoopIndex] = 0;
        lab.RunDeltaN[lab.LoopIndex] = 0;
        lab.RunNCopy[lab.LoopIndex] = 0;
        lab.RunDeltaNCopy[lab.LoopIndex] = 0;
    }
    Label1->setText(QStringLiteral("Лучегран"));
    DescribeCanvas(CanvasDescription::Blank());
}

void Form10::DescribeCanvas(const QString &description)
{
    if (Picture1->accessibleDescription() != description)
        Picture1->setAccessibleDescription(description);
}

void Form10::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    windowHandle()->installEventFilter(this);
    fitOnScreen();
}

// The frame's margins are read from the platform as they are now: the widget's own frame geometry may still
// lack a frame that has just been added.
void Form10::fitOnScreen()
{
    const QMargins margins = windowHandle()->frameMargins();
    fittedFrameMargins = margins;
    const QRect frame = geometry().marginsAdded(margins);
    const QPoint placed = FramePositionWithin(frame, screen()->availableGeometry());
    if (placed != frame.topLeft())
        setGeometry(QRect(placed + QPoint(margins.left(), margins.top()), size()));
}

void Form10::closeEvent(QCloseEvent *event)
{
    EndProgram();
    event->accept();
}

void Form10::EndProgram()
{
    lab.PrismRunning = false;
    prismTimer.stop();
    if (about)
        about->hide();
    hide();
    QCoreApplication::quit();
}
