// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/RecoveryFile.h"

#include "main/WholeFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString Suffix = QStringLiteral(".luchegran");
const QString LockSuffix = QStringLiteral(".lock");

// Unique among the programs running now and those that ran before.
QString ownName()
{
    return QStringLiteral("work-%1-%2%3")
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(Suffix);
}

} // namespace

RecoveryFile::RecoveryFile(const QString &folder)
    : folder_(folder), path_(QDir(folder).filePath(ownName())), lock_(path_ + LockSuffix)
{
    QDir().mkpath(folder_);
    // Held until the program ends; a lock whose program is gone is free at once, whatever its age.
    lock_.setStaleLockTime(0);
    lock_.tryLock(0);
}

QString RecoveryFile::keep(const QByteArray &work)
{
    QDir().mkpath(folder_);
    return WriteWholeFile(path_, work);
}

void RecoveryFile::remove()
{
    QFile::remove(path_);
}

std::vector<RecoveryFile::LeftBehind> RecoveryFile::leftBehind() const
{
    std::vector<LeftBehind> files;
    const QFileInfoList found = QDir(folder_).entryInfoList({QStringLiteral("*") + Suffix}, QDir::Files, QDir::Time);
    for (const QFileInfo &file : found) {
        if (file.absoluteFilePath() == QFileInfo(path_).absoluteFilePath())
            continue;
        auto lock = std::make_unique<QLockFile>(file.absoluteFilePath() + LockSuffix);
        lock->setStaleLockTime(0);
        if (lock->tryLock(0))
            files.push_back({file.absoluteFilePath(), std::move(lock)});
    }
    return files;
}

void RecoveryFile::forget(LeftBehind &file)
{
    QFile::remove(file.path);
    file.lock.reset();
}

QString RecoveryFile::setAside(LeftBehind &file)
{
    QString aside = file.path + QStringLiteral(".unreadable");
    QFile::remove(aside);
    QFile::rename(file.path, aside);
    file.lock.reset();
    return aside;
}
