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

// The Debian package that brings those translations, for the message that asks for it.
inline QString translationsPackage()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return QStringLiteral("qttranslations5-l10n");
#else
    return QStringLiteral("qt6-translations-l10n");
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
