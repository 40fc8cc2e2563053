// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/MultiLineField.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <memory>
#include <optional>

// A command button whose caption wraps within its face. With the graphical look it is painted in its own
// back colour whatever the widget style does with palettes.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    enum class Look { Standard, Graphical };

    CommandButton(const QString &caption, Look look, QRgb backColour, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look look_;
    QRgb backColour_;
};

// Makes a text box show the focus frame the other controls show while it has the focus.
void ShowFocusFrame(QWidget *field);

// A label whose text wraps within it. Where the wrapped text would not fit at the label's font, it is drawn a
// little smaller rather than cut off: the window's sizes were laid out for a narrower face than ours.
class FittingLabel : public QLabel {
    Q_OBJECT
public:
    FittingLabel(const QString &caption, QWidget *parent);
    ~FittingLabel() override;
    FittingLabel(const FittingLabel &) = delete;
    FittingLabel &operator=(const FittingLabel &) = delete;

    // The point size the text is drawn at now.
    [[nodiscard]] double shownPointSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class WrappedText;

    // Worked out again only when the text, the font, the size or the alignment has changed since. The lines
    // laid out to find the fit are the lines drawn: each text is shaped once.
    [[nodiscard]] const WrappedText &fittingText() const;

    struct Fit {
        QString text;
        QFont font;
        QSize size;
        Qt::Alignment alignment;
        QFont shown;
        std::unique_ptr<WrappedText> wrapped;
    };
    mutable std::optional<Fit> fit_;
};

// The prism's speed bar, from 2 to 10: the value is the wait between two frames, 3 ms to a step. Its keys
// move the thumb the way they point, it shows a focus frame, and a screen reader hears the wait in words.
class SpeedBar : public QScrollBar {
    Q_OBJECT
public:
    explicit SpeedBar(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void describe(int value);
};

// An image control: opens at the picture's own size, shows its picture at whatever size it is given (the
// window's zoom) and reports a click. Made a focus stop, it shows a focus frame, takes Space or Enter as a
// click and is a button to a screen reader. Where the screen's ratio or the zoom asks for more pixels, it shows
// the picture drawn at two or three times its size (name@2x.png, name@3x.png beside the resource).
class ImageBox : public QLabel {
    Q_OBJECT
public:
    ImageBox(QString resource, QWidget *parent);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showPictureFor(qreal ratio);

    QString resource_;
    QSize naturalSize_; // the picture's own size, in logical pixels
    QImage drawn_;      // the drawing at drawnScale_ times that size, as decoded
    int drawnScale_ = 0;
    qreal shownRatio_ = 0;
    QSize shownSize_;
};

// A rectangle outline drawn over the controls it frames; it takes no input.
class ShapeBox : public QWidget {
    Q_OBJECT
public:
    explicit ShapeBox(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
