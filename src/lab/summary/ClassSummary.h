// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "measurement/RunTable.h"
#include "work/WorkFile.h"

#include <QList>
#include <QString>

#include <optional>

// The class's work files read together: each pupil's n worked out from the legs as the pupil's own run
// table works it out, and the class's n over the pupils.

// One pupil's result: the run table's mean row and its row "по наклону" again.
struct PupilResult {
    int runCount = 0;
    double meanN = 0;  // the mean of the runs' n, rounded down to hundredths
    double deltaN = 0; // the mean's interval: the last run's Δn
    // n from the slope through the origin and half the range of the slopes through every error box, both to
    // thousandths: from two runs on, the range only where a line crosses every box.
    std::optional<double> slopeN;
    std::optional<double> slopeSpread;
    // Two of the runs disagree: their intervals n ± Δn do not overlap.
    bool runsDisagree = false;
};

// One file of the folder: a work, or the reason it counts nowhere.
struct SummaryRow {
    QString fileName;
    QString path;
    std::optional<Work> work;
    QString refusal; // empty for a counted work
    PupilResult result;
    bool farFromClass = false;

    [[nodiscard]] bool counted() const { return refusal.isEmpty(); }
};

struct ClassSummary {
    QString folder;
    QString folderRefusal;  // why the folder could not be read, a sentence; empty when it was
    QList<SummaryRow> rows; // in the order of the file names
    int counted = 0;
    // Over the counted pupils' means: their mean and their standard deviation (the sample's, over N − 1;
    // zero for one pupil).
    double classMean = 0;
    double classDeviation = 0;
};

// Fewer pupils than this make no class to be far from.
inline constexpr int FarFromClassPupilsLeast = 4;
inline constexpr double FarFromClassDeviations = 2;

// Every *.luchegran file of the folder, not of its subfolders.
ClassSummary ReadClassFolder(const QString &folder);
