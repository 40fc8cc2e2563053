// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
class QPagedPaintDevice;
class QPrinter;

// Files are written whole or not at all: into a temporary file beside the target, flushed, and renamed
// over it only once complete, so a full disk, a size limit or a vanished folder leaves the file that was
// there as it was.

// Writes with write (false when it could not) and gives why it failed, in Russian, or an empty text.
QString WriteWholeFile(const QString &path, const std::function<bool(QIODevice &, QString &why)> &write);
QString WriteWholeFile(const QString &path, const QByteArray &bytes);

// Where a print went, or why it did not.
struct PrintOutcome {
    bool done = false;
    // The file's native path for a print into a PDF file, else the printer's name.
    QString where;
    QString why; // in Russian, when not done
};

// Prints with draw (false when it could not begin) on the printer. A print into a PDF file is drawn in
// memory first and written whole, so a failed one leaves the earlier file byte for byte.
PrintOutcome PrintWhole(QPrinter &printer, const std::function<bool(QPagedPaintDevice &)> &draw);
