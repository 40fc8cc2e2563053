// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Prints read back: the tools the test set-up installs, and the words of a PDF where pdftotext finds them.

// Runs a command-line tool and returns its standard output.
QByteArray runTool(const QString &program, const QStringList &arguments);

// A word of a PDF's text as pdftotext finds it, its box in millimetres from the top-left corner of its page,
// counted from 0.
struct PrintedWord {
    QString text;
    QRectF box;
    int page = 0;
};

// The words of every page, and the size of the first page in millimetres where page is given.
QList<PrintedWord> printedWords(const QString &pdf, QSizeF *page = nullptr);
