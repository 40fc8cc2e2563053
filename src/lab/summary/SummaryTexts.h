// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "summary/ClassSummary.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct RunReportTable;

// The words and numbers of the class's summary, as the teacher reads them on screen, on paper and in a
// spreadsheet.

// Every number of the summary: to decimals places, with the decimal comma of Russian.
QString SummaryNumber(double x, int decimals);

// "работа", "работы", "работ" for a count, and after "по": "работе", "работам".
QString WorksCounted(int count);
QString WorksAfterPo(int count);

// The columns: "Ученик", "Класс", "Измерений", "n (среднее)", "Δn", "n по наклону", "Замечание".
enum class SummaryColumn { Pupil, Class, Runs, MeanN, DeltaN, SlopeN, Note, Count };
QStringList SummaryHeader();
// A row's cells: a file that counts nowhere has its name under "Ученик" and its reason under "Замечание".
QStringList SummaryCells(const SummaryRow &row);
// What a column is ordered by, ascending: a number for the numbers, the text otherwise; a file that counts
// nowhere comes after every pupil.
QVariant SummarySortKey(const SummaryRow &row, SummaryColumn column);

// "Класс: n = 1,49 ± 0,03 по 24 работам", or why there is no class's n.
QString ClassLine(const ClassSummary &summary);

// The table in the given order of its rows, for the clipboard and for print.
RunReportTable SummaryTable(const ClassSummary &summary, const QList<int> &order);
