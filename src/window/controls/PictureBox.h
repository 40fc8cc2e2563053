// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/Canvas.h"

#include <QWidget>

class QPainter;

// The focus frame of the window's own controls: two bands along the widget's outermost pixels, black outside
// and white inside, each two of its pixels wide in whole pixels of the screen and never less than two of
// those, so that one of them stands out on any ground. Inset by a few pixels of the screen where the control
// has an edge of its own; widgetOrigin is where the widget's top-left corner lies for the painter, for a part
// of the widget painted apart. Drawn over what the widget has painted, never into a canvas.
void DrawFocusFrame(QPainter &painter, const QWidget &widget, int insetPixels = 0, QPoint widgetOrigin = {});

// A picture box: a widget that shows its canvas and reports mouse presses in the canvas's user units. What a
// handler draws is shown once the handler has returned to the event loop.
class PictureBox : public QWidget, public Canvas {
    Q_OBJECT
public:
    PictureBox(QSize size, QWidget *parent);

    // Shows the canvas zoomed on a screen of this device pixel ratio: the box stands zoom times the canvas's
    // logical size in the window, and the image holds zoom × ratio of its pixels to each logical pixel of the
    // canvas, so that lines, texts and the picture grow with the window and stay sharp. Blank afterwards, as
    // after SetDevicePixelRatio; the box's own size is the window's to set.
    void ShowZoomed(qreal screenRatio, double zoom);
    [[nodiscard]] qreal ScreenRatio() const { return screenRatio_; }
    [[nodiscard]] double Zoom() const { return zoom_; }

    // Lets the keyboard press as the mouse does: the arrow keys move a cross-hair over the picture, one unit
    // of the scale a step and ten with Shift, from the middle of the user rectangle; Space or Enter presses
    // where it stands.
    void TakeKeyboardPresses();
    // The cross-hair shows once an arrow key, Space or Enter has been used, while the box has the focus.
    [[nodiscard]] bool CrossHairShown() const;
    // Where it stands, in user units: where the keys left it, or the middle of a scale set since.
    [[nodiscard]] QPointF CrossHair() const;

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
    // The cross-hair has moved, shown or hidden.
    void CrossHairChanged();
    // An arrow key has moved it.
    void CrossHairMoved();
    // The canvas has been erased.
    void Cleared();
    // The menu key or Shift+F10 asked for the box's menu; a press of the mouse stays a press.
    void MenuKeyPressed();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changed(const QRegion &devicePixels) override;
    void changesPending() override;
    void cleared() override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The tests bring a canvas's cross-hair back to its start through the window's probe.
    friend class Form10Probe;

    [[nodiscard]] QRect devicePixelsOf(const QRect &logicalPixels) const;
    void drawCrossHair(QPainter &painter) const;

    qreal screenRatio_;
    double zoom_ = 1;
    bool keyboardPresses_ = false;
    bool crossHairUsed_ = false;
    QPointF crossHair_;
    // The scale the cross-hair was moved in; in another, it starts again from the middle.
    UserRectangle crossHairScale_;
};
