// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom of the whole window: Ctrl+= (or Ctrl++, Ctrl+Shift+=) larger, Ctrl+− smaller, Ctrl+0 back to 100 %.
// The geometry, the fonts and the pictures grow together, and the canvas grows as on a screen of a higher
// pixel ratio, drawn again from what it shows; what leaves the program is never zoomed.
#include "main/Form10.h"
#include "main/UserSettings.h"
#include "main/Zoom.h"

#include <QAction>

#include <initializer_list>

void Form10::takeChosenZoom()
{
    const std::optional<int> saved = UserSettings::Zoom();
    if (!saved || !IsZoomStep(*saved))
        return;
    zoomPercent = *saved;
    zoomChosen = true;
}

void Form10::addZoomCommands()
{
    const auto command = [this](const QList<QKeySequence> &keys, const std::function<int()> &percent) {
        auto *action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, percent] { chooseZoom(percent()); });
        addAction(action);
    };
    // Shift+= is + on most keyboards; whichever the keyboard sends, it zooms in.
    const auto keys = [](std::initializer_list<const char *> names) {
        QList<QKeySequence> sequences;
        for (const char *name : names)
            sequences << QKeySequence(QString::fromLatin1(name));
        return sequences;
    };
    command(keys({"Ctrl+=", "Ctrl++", "Ctrl+Shift+=", "Ctrl+Shift++"}), [this] { return LargerZoom(zoomPercent); });
    command(keys({"Ctrl+-"}), [this] { return SmallerZoom(zoomPercent); });
    command(keys({"Ctrl+0"}), [] { return UnzoomedPercent; });
}

// Said and kept even where the zoom was already at that step: the key was heard.
void Form10::chooseZoom(int percent)
{
    zoomChosen = true;
    UserSettings::SetZoom(percent);
    setZoom(percent);
    confirm(QStringLiteral("Масштаб %1 %").arg(percent));
    emit Zoomed();
}

void Form10::FitZoomTo(const QSize &room)
{
    if (!zoomChosen)
        setZoom(FittingZoom(UnzoomedSize, room));
}

void Form10::setZoom(int percent)
{
    if (percent == zoomPercent)
        return;
    zoomPercent = percent;
    placeControls();
    followPixelRatio(Picture1->ScreenRatio());
}

QRect Form10::keptInView() const
{
    return Picture1->geometry();
}
