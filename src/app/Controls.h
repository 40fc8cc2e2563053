#pragma once

#include <QLabel>
#include <QPushButton>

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

// A label whose text wraps within it. Where the wrapped text would not fit at the label's font, it is drawn a
// little smaller rather than cut off: the window's sizes were laid out for a narrower face than ours.
class FittingLabel : public QLabel {
    Q_OBJECT
public:
    FittingLabel(const QString &caption, QWidget *parent);

    // The point size the text is drawn at now.
    [[nodiscard]] double shownPointSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QFont fittingFont() const;
};

// An image control: shows its picture at the picture's own size and reports a click. Given the focus, it
// shows a focus frame and takes Space or Enter as a click.
class ImageBox : public QLabel {
    Q_OBJECT
public:
    ImageBox(const QString &resource, QWidget *parent);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// A rectangle outline drawn over the controls it frames; it takes no input.
class ShapeBox : public QWidget {
    Q_OBJECT
public:
    explicit ShapeBox(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
