// SPDX-License-Identifier: GPL-3.0-or-later
#include "FittedWindow.h"

#include "Form10.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QWindow>

#include <functional>
#include <utility>

namespace {

// Passes the events of another object to a function, and lets them go on.
class EventWatch : public QObject {
public:
    EventWatch(QObject *watched, std::function<void(const QEvent &)> seen) : QObject(watched), seen_(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        seen_(*event);
        return false;
    }

private:
    std::function<void(const QEvent &)> seen_;
};

} // namespace

FittedWindow::FittedWindow() : form_(new Form10)
{
    setObjectName(QStringLiteral("FittedWindow"));
    const QRect given = form_->geometry();
    setFrameShape(QFrame::NoFrame);
    // Only the controls take the focus: the window is no stop of its own between the last and the first.
    setFocusPolicy(Qt::NoFocus);
    setWidget(form_);
    setGeometry(given);
    // Never larger than the controls and their scroll bars. Set before there is a window to tell, and again
    // only when the zoom changes the controls' size: a fitted window is resized only, so that a window manager
    // is not asked to change its limits as the window fits itself.
    setMaximumSize(form_->size() + scrollBarExtents());
    connect(form_, &Form10::Zoomed, this, &FittedWindow::fitOnScreen);

    setWindowTitle(form_->windowTitle());
    setAccessibleName(form_->accessibleName());
    connect(form_, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    connect(form_, &QWidget::windowIconChanged, this, &QWidget::setWindowIcon);
    focusWatch = connect(qApp, &QApplication::focusChanged, this,
                         [this](QWidget * /*old*/, QWidget *now) { bringIntoView(now); });
}

// The controls, on their way out, hand the focus on: by then this is no fitted window to bring them into view.
FittedWindow::~FittedWindow()
{
    disconnect(focusWatch);
}

void FittedWindow::closeEvent(QCloseEvent *event)
{
    form_->EndProgram();
    event->accept();
}

// The zoom the window opens at is fitted before there is a window to tell its limits; the frame it gets may
// change it once more.
void FittedWindow::setVisible(bool visible)
{
    if (visible && windowHandle() == nullptr) {
        form_->FitZoomTo(screen()->availableGeometry().size());
        setMaximumSize(form_->size() + scrollBarExtents());
    }
    QScrollArea::setVisible(visible);
}

void FittedWindow::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    if (event->spontaneous())
        return;
    if (!watchingWindow) {
        watchingWindow = true;
        QWindow *handle = windowHandle();
        connect(handle, &QWindow::screenChanged, this, [this](QScreen *screen) {
            followScreen(screen);
            fitOnScreen();
        });
        followScreen(handle->screen());
        // The frame is fitted in again when the window is moved into it or exposed with it.
        new EventWatch(handle, [this, handle](const QEvent &seen) {
            if ((seen.type() == QEvent::Expose || seen.type() == QEvent::Move) && handle->isExposed() &&
                handle->frameMargins() != fittedFrameMargins)
                fitOnScreen();
        });
    }
    fitOnScreen();
}

QSize FittedWindow::scrollBarExtents() const
{
    return {verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height()};
}

// A smaller view keeps the focused control in it.
void FittedWindow::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    bringIntoView(form_->focusWidget());
}

void FittedWindow::followScreen(QScreen *screen)
{
    disconnect(areaWatch);
    if (screen != nullptr)
        areaWatch = connect(screen, &QScreen::availableGeometryChanged, this, &FittedWindow::fitOnScreen);
}

// The frame's margins are read from the platform as they are now: the widget's own frame geometry may still
// lack a frame that has just been added.
void FittedWindow::fitOnScreen()
{
    // Zoomed before the window is shown, it is fitted at the show.
    if (windowHandle() == nullptr)
        return;
    const QMargins margins = windowHandle()->frameMargins();
    fittedFrameMargins = margins;
    const QRect available = screen()->availableGeometry();
    const QSize room(available.width() - margins.left() - margins.right(),
                     available.height() - margins.top() - margins.bottom());
    form_->FitZoomTo(room);
    const QSize largest = form_->size() + scrollBarExtents();
    if (maximumSize() != largest)
        setMaximumSize(largest);
    const QSize client = FittedClientSize(form_->size(), room, scrollBarExtents());
    resize(client);
    bringIntoView(form_->focusWidget());
    // A Wayland compositor places windows itself: a window there can neither learn nor choose its position.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    const QRect frame = QRect(geometry().topLeft(), client).marginsAdded(margins);
    const QPoint placed = FramePositionWithin(frame, available);
    if (placed != frame.topLeft())
        setGeometry(QRect(placed + QPoint(margins.left(), margins.top()), client));
}

// The whole control, not only its text cursor; its top-left corner where it is larger than the view. The
// canvas stays in view too where the view can show both, so that a pupil typing in a field sees what the
// field draws. Not while a mouse button is held: a press must not slide its control away from under the
// pointer.
void FittedWindow::bringIntoView(QWidget *focused)
{
    if (focused == nullptr || !form_->isAncestorOf(focused) || QApplication::mouseButtons() != Qt::NoButton)
        return;
    const QRect area(focused->mapTo(form_, QPoint(0, 0)), focused->size());
    const QRect kept = form_->keptInView();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setValue(ScrolledToShow(horizontalScrollBar()->value(), view.width(),
                                                   {area.x(), area.width()}, {kept.x(), kept.width()}));
    verticalScrollBar()->setValue(ScrolledToShow(verticalScrollBar()->value(), view.height(), {area.y(), area.height()},
                                                 {kept.y(), kept.height()}));
}
