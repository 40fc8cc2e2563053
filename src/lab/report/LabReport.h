// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "measurement/RunTable.h"
#include "work/Pupil.h"

#include <QSizeF>
#include <QString>

class QPagedPaintDevice;

// The report of the whole lab, as a pupil hands it in: a heading with the program, the pupil and the date;
// the last run's construction at true size; the table of runs; the graph of the runs with its slope and
// extreme lines; and the conclusion. With no run recorded, the heading and "Нет измерений" only.
struct LabReport {
    Pupil pupil;
    QString date; // as the heading writes it, "02.01.2027"
    // The main canvas's logical size on the screen: the drawings keep its proportions of lines and texts to
    // millimetres.
    QSizeF canvasSize;
};

// "Показатель преломления стекла n = 1,48 ± 0,13 (среднее по 3 измерениям); по наклону графика
// n = 1,48 ± 0,07": the mean with the last run's Δn as the table's mean row, and from two runs on n from the
// slope with the graph's ±, as the table's slope row.
QString ReportConclusion(const RunTable &runs);

// Prints the report of the runs in the printable area of the device's pages, whatever their size. False
// when the device cannot be painted on.
bool PrintLabReport(QPagedPaintDevice &device, const LabReport &report, const RunTable &runs);
