// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "measurement/RunTable.h"
#include "work/Pupil.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

// The pupil's work as a file: a JSON object of the format "luchegran-work", version 1, in UTF-8.
//
//   {"format": "luchegran-work", "version": 1, "saved": "2027-01-02T10:15:00+03:00",
//    "pupil": {"name": "Фамилия Имя", "class": "8 Б"},
//    "fields": {"radius": "60", "upperLeg": "50", "lowerLeg": "34"},
//    "runs": [{"radius": 60, "upperLeg": 50, "lowerLeg": 34}, ...]}
//
// The writer adds each run's n, Δn and angles for other programs; the reader never takes them: every
// number is worked out again from the legs as the Start run works it out.

inline constexpr int WorkFormatVersion = 1;
// Larger than any work of six runs can honestly be.
inline constexpr qsizetype WorkFileBytesMax = qsizetype{1024} * 1024;

// One recorded run as measured, mm.
struct WorkRun {
    double radius = 0;
    double upperLeg = 0;
    double lowerLeg = 0;
    bool operator==(const WorkRun &) const = default;
};

// The three fields as typed.
struct WorkFields {
    QString radius;
    QString upperLeg;
    QString lowerLeg;
    bool operator==(const WorkFields &) const = default;
};

struct Work {
    Pupil pupil;
    WorkFields fields;
    QList<WorkRun> runs; // in the order they were recorded, at most six
    QDateTime saved;     // invalid when the file gave no time
    bool operator==(const Work &) const = default;
};

// A file read in: the work, or why it is not one, in a sentence a pupil can read ("Измерение 3: катет
// не меньше радиуса").
struct WorkReading {
    std::optional<Work> work;
    QString refusal; // empty when the work was read
};

WorkReading ReadWork(const QByteArray &bytes);
QByteArray WriteWork(const Work &work);

// A run as the Start run takes it: the lower leg on the other side of the normal, the two circle points
// and n, or the reason Start would refuse it. number is the run's place in the work, from 1.
struct StartedRun {
    MeasuredRun run;
    double upperPointY = 0;
    double lowerPointY = 0;
};
std::variant<StartedRun, QString> StartRunOf(const WorkRun &measured, int number);

// The runs of the table, rows 1 to RunCount, as the work keeps them.
QList<WorkRun> RunsOfTable(const RunTable &table);

// A work's runs recorded again, one Start after another, into an empty table: n and its errors are always
// computed from the legs. A run Start would refuse is left out.
RunTable ReplayRuns(const QList<WorkRun> &runs);
