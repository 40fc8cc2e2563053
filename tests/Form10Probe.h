// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "about/Form11.h"
#include "main/Form10.h"
#include "main/RecoveryFile.h"
#include "summary/SummaryWindow.h"

#include <functional>
#include <memory>

// The window keeps its controls, its lab state and its handlers to itself; the tests reach them through this
// view of it, under the same names: inside(form).Text1, inside(form).lab, inside(form).PrismFrame().
class Form10Probe {
public:
    explicit Form10Probe(Form10 &form)
        : Command1(form.Command1), Command2(form.Command2), Command3(form.Command3), Command4(form.Command4),
          Command5(form.Command5), Command6(form.Command6), Text1(form.Text1), Text2(form.Text2), Text3(form.Text3),
          Text4(form.Text4), Picture1(form.Picture1), Picture2(form.Picture2), HScroll1(form.HScroll1),
          Label1(form.Label1), Label2(form.Label2), Label3(form.Label3), Label4(form.Label4), Label5(form.Label5),
          Label6(form.Label6), Shape1(form.Shape1), Shape2(form.Shape2), Image1(form.Image1),
          ResultNotice(form.ResultNotice), MessageNotice(form.MessageNotice), CommandNotice(form.CommandNotice),
          lab(form.lab), pupil(form.pupil), pupilAsked(form.pupilAsked), scene(form.scene), about(form.about),
          NextRandom(form.NextRandom), prismTimer(form.prismTimer), canvasMenu(form.canvasMenu),
          classSummary(form.classSummary), form_(form)
    {
    }

    CommandButton *&Command1;
    CommandButton *&Command2;
    CommandButton *&Command3;
    CommandButton *&Command4;
    CommandButton *&Command5;
    CommandButton *&Command6;
    MultiLineField *&Text1;
    QLineEdit *&Text2;
    QLineEdit *&Text3;
    MultiLineField *&Text4;
    PictureBox *&Picture1;
    PictureBox *&Picture2;
    SpeedBar *&HScroll1;
    QLabel *&Label1;
    QLabel *&Label2;
    QLabel *&Label3;
    QLabel *&Label4;
    QLabel *&Label5;
    FittingLabel *&Label6;
    ShapeBox *&Shape1;
    ShapeBox *&Shape2;
    ImageBox *&Image1;
    Announcement *&ResultNotice;
    Announcement *&MessageNotice;
    Announcement *&CommandNotice;
    LabState &lab;
    Pupil &pupil;
    bool &pupilAsked;
    Scene &scene;
    std::unique_ptr<Form11> &about;
    std::function<float()> &NextRandom;
    FrameTimer &prismTimer;
    QMenu *&canvasMenu;
    QPointer<SummaryWindow> &classSummary;

    void Command1_Click() { form_.Command1_Click(); }
    void Command2_Click() { form_.Command2_Click(); }
    void Command3_Click() { form_.Command3_Click(); }
    void Command4_Click() { form_.Command4_Click(); }
    void Command5_Click() { form_.Command5_Click(); }
    void Command6_Click() { form_.Command6_Click(); }
    void Image1_Click() { form_.Image1_Click(); }
    void Text1_KeyDown(int keyCode, Qt::KeyboardModifiers shift) { form_.Text1_KeyDown(keyCode, shift); }
    void Text2_KeyDown(int keyCode, Qt::KeyboardModifiers shift) { form_.Text2_KeyDown(keyCode, shift); }
    void Text3_KeyDown(int keyCode, Qt::KeyboardModifiers shift) { form_.Text3_KeyDown(keyCode, shift); }
    void Picture1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y)
    {
        form_.Picture1_MouseDown(button, shift, x, y);
    }
    void PrismFrame() { form_.PrismFrame(); }
    void Form_Load() { form_.Form_Load(); }
    // A canvas whose cross-hair no key has moved yet.
    static void forgetCrossHair(PictureBox &canvas)
    {
        canvas.crossHairUsed_ = false;
        canvas.crossHair_ = {};
        canvas.crossHairScale_ = {};
    }
    void followPixelRatio(qreal ratio) { form_.followPixelRatio(ratio); }
    void PrintTo(QPagedPaintDevice &printer) { form_.PrintTo(printer); }
    void PrintReportTo(QPrinter &printer) { form_.PrintReportTo(printer); }
    bool SaveDrawingTo(const QString &path) { return form_.SaveDrawingTo(path); }
    void CopyDrawing() { form_.CopyDrawing(); }
    void CopyRunTable() { form_.CopyRunTable(); }
    void ShowRunsGraph() { form_.ShowRunsGraph(); }
    [[nodiscard]] QList<QAction *> canvasMenuActions() const { return form_.canvasMenuActions(); }
    void OpenClassFolder(const QString &folder) { form_.OpenClassFolder(folder); }
    bool askForPupil() { return form_.askForPupil(); }
    void givePupil(const Pupil &given)
    {
        form_.pupil = given;
        form_.pupilAsked = true;
    }
    bool SaveWorkTo(const QString &path) { return form_.SaveWorkTo(path); }
    bool OpenWorkFrom(const QString &path) { return form_.OpenWorkFrom(path); }
    [[nodiscard]] QString recoveryPath() const { return form_.recovery ? form_.recovery->path() : QString(); }
    // Whether the start's question about a work left behind has been asked, or found nothing to ask.
    // Whether what waits for the window's first frame has run.
    [[nodiscard]] bool afterFirstFrameDone() const { return form_.framePainted && form_.stepsAfterFirstFrame.empty(); }
    [[nodiscard]] bool recoveryOffered() const { return form_.stepsAfterFirstFrame.empty(); }

private:
    Form10 &form_;
};

inline Form10Probe inside(Form10 &form)
{
    return Form10Probe(form);
}
