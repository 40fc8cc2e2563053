// SPDX-License-Identifier: GPL-3.0-or-later
// A long paste into the input fields: one line of 64 KB, 256 KB and 1 MB after a number, pasted with Ctrl+V
// into the radius field over its whole text, handled and the window repainted; then 1 MB into each of the
// other fields. Each time is printed as a ratio to one second, the most a paste may keep the window busy.
#include "ShownWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <array>
#include <chrono>
#include <cstdio>

namespace {

// Seconds from the Ctrl+V to the window repainted with the pasted text.
double pasteSeconds(Form10 &form, QWidget *field, qsizetype characters)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("55 ") + QString(characters - 3, QLatin1Char('x')));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    const auto started = std::chrono::steady_clock::now();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    form.repaint();
    QCoreApplication::processEvents();
    const auto finished = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(finished - started).count();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const std::unique_ptr<Form10> shown = shownMainWindow();
    if (!shown)
        return 1;
    Form10 &form = *shown;

    struct Paste {
        const char *fieldName;
        QWidget *field;
        qsizetype characters;
    };
    constexpr qsizetype KiB = 1024;
    const std::array<Paste, 6> pastes{{{"Text1", inside(form).Text1, 64 * KiB},
                                       {"Text1", inside(form).Text1, 256 * KiB},
                                       {"Text1", inside(form).Text1, 1024 * KiB},
                                       {"Text2", inside(form).Text2, 1024 * KiB},
                                       {"Text3", inside(form).Text3, 1024 * KiB},
                                       {"Text4", inside(form).Text4, 1024 * KiB}}};
    for (const Paste &paste : pastes) {
        const double seconds = pasteSeconds(form, paste.field, paste.characters);
        std::printf("paste of %4lld KB into %s: %.3f s, ratio to 1 s %.3f (target well under 1)\n",
                    static_cast<long long>(paste.characters / KiB), paste.fieldName, seconds, seconds);
        std::fflush(stdout); // a slow paste still shows the figures before it
    }
    return 0;
}
