// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

// The work kept for the next start, in case this one ends by a crash, a kill or a power cut: one file a
// running program, each beside a lock that its program holds while it runs, so that a second program never
// takes the first one's file and a file whose lock nobody holds is one a program left behind.
class RecoveryFile {
public:
    explicit RecoveryFile(const QString &folder);

    // Writes the work whole; gives why not, or an empty text.
    QString keep(const QByteArray &work);
    // The work is safe: ended by Exit, or closed.
    void remove();

    // A file another program left behind, claimed by this one so that no third program offers it too.
    struct LeftBehind {
        QString path;
        std::unique_ptr<QLockFile> lock;
    };
    // Every file no running program holds, the latest first.
    [[nodiscard]] std::vector<LeftBehind> leftBehind();
    // Done with a file left behind: removed, or set aside under a name no start offers again; gives where.
    static void forget(LeftBehind &file);
    static QString setAside(LeftBehind &file);

    [[nodiscard]] QString path() const { return path_; }

private:
    // Taken on the first write or look round, not when the program opens: it costs a write to the disk.
    void holdOwnLock();

    QString folder_;
    QString path_;
    QLockFile lock_;
};
