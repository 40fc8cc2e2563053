// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPagedPaintDevice>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Printing lives in a module of its own, loaded on the first print: Qt's print support is a large library
// that every start would otherwise map and relocate, though most runs never print.
namespace PrintModule {

// What the print dialog needs of the program.
struct PrintRequest {
    QWidget *parent = nullptr;
    QString documentName;
    QString dialogTitle;
    // Paints the pages on the chosen printer, once the pupil has confirmed the dialog.
    std::function<void(QPagedPaintDevice &)> printOn;
};

// The module's one entry point, found by its C name.
using Entry = void (*)(const PrintRequest &);
inline constexpr const char *EntryName = "luchegranPrintWithDialog";
inline constexpr const char *FileStem = "luchegran-print";

// Where the module may lie: its installed folder relative to the program's, then the program's own folder,
// as in the build tree.
QStringList folders(const QString &programFolder);

// The entry point from the first of the folders that holds the module, or null, with why in `failure`.
// A loaded module stays loaded for the process: the dialog's classes and Qt's print plugins stay registered.
Entry load(const QStringList &searched, QString *failure);

} // namespace PrintModule
