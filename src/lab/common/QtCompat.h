// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The few places where Qt 5.15 and Qt 6 spell the same thing differently. The program is written against
// Qt 6 (from 6.2); everything it needs that Qt 5.15 names otherwise is here, and nowhere else.

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMouseEvent>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <utility>

namespace QtCompat {

// Qt 6 always scales a window by its screen's factor, unrounded, and picks the @2x pictures for it. Qt 5 does
// so only when told before the application exists; told so, the window looks the same on both.
inline void scaleLikeQt6()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
}

// Where this Qt keeps its own translations (qtbase_ru).
inline QString translationsFolder()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

// The package that brings those translations on a system of the family given ("debian", "fedora", "suse",
// "arch"), for the message that asks for it; empty for a family the program knows no name on.
inline QString translationsPackage(const QString &family)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    const char *const debian = "qttranslations5-l10n";
    const char *const fedora = "qt5-qttranslations";
    const char *const suse = "libqt5-qttranslations";
    const char *const arch = "qt5-translations";
#else
    const char *const debian = "qt6-translations-l10n";
    const char *const fedora = "qt6-qttranslations";
    const char *const suse = "qt6-translations";
    const char *const arch = "qt6-translations";
#endif
    for (const auto &[name, package] :
         {std::pair{"debian", debian}, {"fedora", fedora}, {"suse", suse}, {"arch", arch}}) {
        if (family == QLatin1String(name))
            return QString::fromLatin1(package);
    }
    return {};
}

// Qt 6 tries Wayland first where only WAYLAND_DISPLAY names a screen, then X11; Qt 5 tries X11 alone and, on a
// Wayland desktop that told nothing else, fails on a display that is not there. Told the same order before
// the application exists, Qt 5 opens where Qt 6 would.
inline void choosePlatformLikeQt6()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0) && defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("XDG_SESSION_TYPE") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
#endif
}

// The press or release point in the widget's logical pixels.
inline QPointF positionOf(const QMouseEvent &event)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return event.localPos();
#else
    return event.position();
#endif
}

// The font families the system has.
inline QStringList fontFamilies()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return QFontDatabase().families();
#else
    return QFontDatabase::families();
#endif
}

} // namespace QtCompat
