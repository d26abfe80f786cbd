#pragma once

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// The update information file (updates.ini on the maker's update server) and
// what it says about one program: one INI section per program id, holding the
// available release, its date, the two package addresses and the release
// notes in German and English.

// The file's text: UTF-16 or UTF-8 by their byte-order marks, anything else
// as Windows-1252 (the code page the file is written in).
QString decodeInformationFile(const QByteArray& bytes);

// The German notes are for a German interface: no language file at all, or
// one whose path contains "_DE" (such as Lang/the_zov_DE.lng).
bool usesGermanNotes(const QString& languageFile);

enum class UpdateOutcome {
    NotListed,         // the program has no section (or an empty one)
    UnreadableRelease, // the listed release is not major.minor[.patch] in whole numbers
    UpToDate,          // the listed release is the installed one or older
    NewerRelease,
};

struct UpdateInformation
{
    UpdateOutcome outcome = UpdateOutcome::NotListed;
    QString release;          // as listed, "0.0.0" when missing
    QString installedRelease; // major.minor.patch of the installed file version
    QDate releaseDate;
    QString zipUrl;      // UpdateDLZip
    QString sevenZipUrl; // UpdateDL
    // The packages' sizes in bytes where the file announces them
    // (UpdateDLZipSize, UpdateDLSize); -1 where it does not.
    qint64 zipSize = -1;
    qint64 sevenZipSize = -1;
    // Lines for the notes memo: a heading, a line holding one blank and the
    // note lines; empty when the file gives no notes in the chosen language.
    QStringList notes;
};

// Reads the section `programId` of the information file and compares its
// release with `installedVersion` (as GetProgramFileVersion gives it). A
// release date written as text is read in `locale`'s short date format.
UpdateInformation evaluateUpdateInformation(const QByteArray& informationFile, const QString& programId,
                                            const QString& installedVersion, bool germanNotes,
                                            const QLocale& locale);

// The installed release as major.minor.patch; the build number is dropped.
QString installedReleaseText(const QString& fileVersion);

// True when `available` is newer than `installed`, comparing major, minor and
// patch in turn as whole numbers (a missing patch counts as 0). A field that
// is not a number, such as "beta" in "2.0.beta", ends the comparison: the
// fields before it decide where they differ (2.0.beta is newer than 1.3.0,
// 1.2.rc1 older); where they do not, or major or minor is missing, nothing.
std::optional<bool> isNewerRelease(const QString& available, const QString& installed);
