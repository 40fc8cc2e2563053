// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Twips.h"
#include "controls/Announcement.h"
#include "controls/Controls.h"
#include "controls/PictureBox.h"
#include "demos/FrameTimer.h"
#include "main/LabState.h"
#include "scene/Scene.h"
#include "work/Pupil.h"
#include "work/WorkFile.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

class Form11;
class SummaryWindow;
class RecoveryFile;
class QAction;
class QContextMenuEvent;
class QMenu;
class QPagedPaintDevice;
class QPrinter;

// The main window: every control of the laboratory work, the lab state they share and one handler per
// handled event. Each subsystem's handlers stand in a file of their own beside this one: the measurement's in
// MeasurementHandlers.cpp, the demonstrations' in DemoHandlers.cpp; the window itself, the plain commands and
// the about window's showing in Form10.cpp, the results that leave the program in ResultCommands.cpp, the
// zoom in ZoomCommands.cpp.
class Form10 : public QWidget {
    Q_OBJECT
public:
    Form10();
    ~Form10() override;

    // Ends the program at once: the animation, the about window and the event loop.
    void EndProgram();

    // Keeps the work in a recovery file of this program's own in folder from now on, and offers, once the
    // window is shown, the work a program that ended without Exit left there.
    void StartRecovery(const QString &folder);
    // Runs step from the event loop once the window's first frame is painted, at once when it already is:
    // for what the first sight of the window need not wait for.
    void AfterFirstFrame(std::function<void()> step);
    // Takes a work as Ctrl+O takes it: the pupil, the fields, the runs replayed into the run table, and the
    // last run's construction drawn as Start draws it.
    void openWork(const Work &work);
    // Where the user has chosen no zoom, takes the one at which the whole window fits in room (main/Zoom.h).
    void FitZoomTo(const QSize &room);
    // Where the window lies, the part a scrolled view keeps in sight as well when it can: the canvas.
    [[nodiscard]] QRect keptInView() const;

signals:
    // The user has zoomed the window: it has a new size.
    void Zoomed();

private:
    // The tests reach the controls, the lab state and the handlers through this one class of theirs.
    friend class Form10Probe;

    // Controls, under the names every handler uses.
    CommandButton *Command1 = nullptr; // "Пуск"
    CommandButton *Command2 = nullptr; // "Очистка", "Стоп" while the prism animation runs
    CommandButton *Command3 = nullptr; // "Справка"
    CommandButton *Command4 = nullptr; // "Призма"
    CommandButton *Command5 = nullptr; // "Сравнение результатов"
    CommandButton *Command6 = nullptr; // "Выход"
    MultiLineField *Text1 = nullptr;   // radius
    QLineEdit *Text2 = nullptr;        // upper leg
    QLineEdit *Text3 = nullptr;        // lower leg
    MultiLineField *Text4 = nullptr;   // result
    PictureBox *Picture1 = nullptr;    // the main canvas
    PictureBox *Picture2 = nullptr;    // the spectrum strip
    SpeedBar *HScroll1 = nullptr;      // animation speed
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    FittingLabel *Label6 = nullptr; // message area
    ShapeBox *Shape1 = nullptr;
    ShapeBox *Shape2 = nullptr;
    ImageBox *Image1 = nullptr; // the author mark

    // What a screen reader says of the result, of the message and of what a command has done; none is seen.
    Announcement *ResultNotice = nullptr;
    Announcement *MessageNotice = nullptr;
    Announcement *CommandNotice = nullptr;

    LabState lab;
    // Whose work the window holds, as given on saving; empty until then.
    Pupil pupil;

    // What the main canvas shows, drawing by drawing.
    Scene scene;

    // The about window, made the first time it is shown.
    std::unique_ptr<Form11> about;

    // The next value in [0, 1) for the ray demonstration; the same sequence after every start.
    std::function<float()> NextRandom;

    // Waits between two frames of the prism animation, from the end of a frame's repaint; its timeout draws
    // the next frame.
    FrameTimer prismTimer;

    // Start-up (Form10.cpp).
    void Form_Load();

    // Puts a drawing on the main canvas: draws it in the canvas's scale and pen width, adds it to what the
    // canvas shows and tells a screen reader what the canvas shows now. The one way a handler draws there.
    void putOnCanvas(const Drawing &drawing);

    // The result field's and the message area's texts as the handlers write them. A screen reader hears
    // each one written, even the text the field already showed, since each answers a step of the pupil's;
    // said, where given, is what it hears instead: the text with more that the window shows elsewhere.
    void writeResult(const QString &text, const QString &said = {});
    void writeMessage(const QString &text, const QString &said = {});
    // The hint that a measurement is missing, written on every key in a field: heard when it appears, not
    // again on each key while it stays.
    void writeHint(const QString &text);
    // Tells a screen reader what a command has done where the window shows nothing of it.
    void confirm(const QString &text);
    // Draws what the canvases show again at a new device pixel ratio, the window's once it is on another screen,
    // or at a new zoom.
    void followPixelRatio(qreal ratio);
    // Ctrl+Shift+K: the contrast mode on or off, said and kept for the next start.
    void ToggleContrast();
    // The main canvas in the contrast palette or the lab's, what it shows drawn again.
    void useContrast(bool on);
    // Changes the main canvas in a way that erases it, then draws what it showed again from the record.
    void drawShownAgain(const std::function<void()> &change);
    // The drawing as a picture or a copy takes it: at the canvas's size times the screen's ratio, unzoomed,
    // and in the lab's own colours whichever the canvas shows.
    [[nodiscard]] QImage drawingToSave() const;

    // The zoom (ZoomCommands.cpp): Ctrl+=, Ctrl+− and Ctrl+0, in percent. Chosen by the user and kept in the
    // settings, or else fitted to the screen by the program's window.
    int zoomPercent = 100;
    bool zoomChosen = false;
    // The client area at 100 %: 14895 × 8505 twips.
    static constexpr QSize UnzoomedSize = TwipsSize(14895, 8505);
    void takeChosenZoom();
    void addZoomCommands();
    void chooseZoom(int percent);
    // Every control, font, picture and the canvases at a zoom.
    void setZoom(int percent);

    // The measurement (MeasurementHandlers.cpp).
    void Command1_Click();
    void Command5_Click();
    void Text1_KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void Text2_KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void Text3_KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    // The steps of Enter in each field, and the hint while a measurement is missing.
    void radiusStep();
    void upperLegStep();
    void lowerLegStep();
    void checkMissingValues();

    // The demonstrations (DemoHandlers.cpp).
    void Picture1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
    void Command4_Click();
    void Рисунок2();
    void PrismFrame(); // one frame, then the wait; what the timer calls

    // The plain commands (Form10.cpp).
    void Command2_Click();
    void Command3_Click();
    void Command6_Click();

    // The about window (Form10.cpp).
    void Image1_Click();

    // The results that leave the program (ResultCommands.cpp): Ctrl+P, Ctrl+Shift+P, Ctrl+E, Ctrl+C on the
    // canvas, Ctrl+Shift+C anywhere, and the canvas's menu on the menu key or Shift+F10.
    void PrintTrueSize();
    // Prints, and says where the print went: a PDF file is written whole or not at all.
    void PrintTo(QPagedPaintDevice &printer);
    // The report of the whole lab (report/LabReport.h), and where it went told to a screen reader.
    void PrintReport();
    void PrintReportTo(QPrinter &printer);
    // Qt's print dialog over an A4 printer; an accepted dialog prints on it. Every print reaches its
    // printer here.
    void printWithDialog(const QString &title, const std::function<void(QPrinter &)> &print);
    // Draws the print: the heading, the drawing and the table, which may go on to a second page; false when
    // the printer could not begin.
    bool DrawPrint(QPagedPaintDevice &printer);
    // Prints whole, a PDF file all or nothing, and says where it went or why not.
    void printWholeAndSay(QPrinter &printer, const QString &what, const std::function<bool(QPagedPaintDevice &)> &draw);
    void SaveDrawing();
    // Where Ctrl+E proposes to save the picture: a dated name in the pictures folder.
    static QString ProposedSavePath();
    bool SaveDrawingTo(const QString &path);
    void CopyDrawing();
    void CopyRunTable();
    // Ctrl+G anywhere: the graph of the runs' legs, with the slope that n is read from.
    void ShowRunsGraph();
    [[nodiscard]] QList<QAction *> canvasMenuActions() const;
    QMenu *canvasMenu = nullptr;

    // Ctrl+Shift+O anywhere: the class's work files of a folder together, in a window beside this one
    // (ClassWorks.cpp).
    void OpenClassWorks();
    void OpenClassFolder(const QString &folder);
    // Made on the first folder and kept for the next.
    QPointer<SummaryWindow> classSummary;
    // The pupil's work as a file (WorkCommands.cpp): Ctrl+S saves it, Ctrl+O opens one.
    // Asks whose work it is, the earlier answer filled in; false when the pupil cancels.
    bool askForPupil();
    // Whether whose work it is has been asked or read with a work.
    bool pupilAsked = false;
    void SaveWork();
    // Where Ctrl+S proposes to save the work: a dated name in the documents folder.
    static QString ProposedWorkPath();
    bool SaveWorkTo(const QString &path);
    void OpenWork();
    bool OpenWorkFrom(const QString &path);
    [[nodiscard]] Work currentWork() const;
    void takeWork(const Work &work);
    // The recovery file: written after each recorded run, each open and each change of whose work it is,
    // removed by Exit and by closing the window.
    std::unique_ptr<RecoveryFile> recovery;
    std::vector<std::function<void()>> stepsAfterFirstFrame;
    bool framePainted = false;
    QTimer stepsAfterFrame;
    void runStepsAfterFrameSoon();
    void runStepsAfterFrame();
    void keepForRecovery();
    void endRecovery();
    void offerRecovery();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    // Each control with its place and font size at 100 %, for placing it at the zoom.
    struct PlacedControl {
        QWidget *control = nullptr;
        QRect unzoomed;
        double fontPoints = 0; // 0: the window's font
    };
    std::vector<PlacedControl> placedControls;
    void placeControls();
    // What the canvas shows has changed: its description follows.
    void describeCanvas();
    // The canvas has been erased.
    void canvasCleared();
    void connectHandlers();
    // The window whose screen the canvases follow.
    QPointer<QWindow> followedWindow;
    void nameForScreenReaders();
    void addResultCommands();
    void addClassWorksCommand();
    void showCanvasMenu();

    QAction *printAction = nullptr;
    QAction *saveAction = nullptr;
    QAction *saveWorkAction = nullptr;
    QAction *openWorkAction = nullptr;
    QAction *copyDrawingAction = nullptr;
    QAction *copyTableAction = nullptr;
    QAction *graphAction = nullptr;
    QAction *reportAction = nullptr;
    QAction *classWorksAction = nullptr;
};
