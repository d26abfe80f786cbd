#pragma once

#include "core/files/FileFailure.h"

#include <QString>

// A byte-for-byte copy of `from` at `to`, written beside `to` and put in its
// place only once it is whole. False with the reason in `failure`.
bool copyFileWhole(const QString& from, const QString& to, FileFailure& failure);

// Keeps the present bytes of `path` at `backupPath`, in place of a backup kept
// before; the file at `path` stays as it is. Meant for a file that is only
// ever replaced, never written in place: where the file system allows, the
// backup is a second name for the same bytes (a hard link), which costs no
// copying; elsewhere it is a copy. False with the reason in `failure`.
bool keepBackup(const QString& path, const QString& backupPath, FileFailure& failure);
