#pragma once

#include "core/files/FileFailure.h"
#include "core/text/TextEncoding.h"

#include <QList>
#include <QString>
#include <QStringList>

// An INI text file held whole in memory: the settings file and, read-only,
// the interface language files.
//
// Reading: every line is trimmed; empty lines, ";" comments and lines before
// the first section are ignored; a repeated section continues the first one;
// section and entry names compare without regard to case. Writing: sections
// in first-seen order, each followed by one empty line, every line ending in
// CR LF, in the encoding (and with the byte-order mark) the file was read in.
class IniFile
{
public:
    // Reads the file; a missing file reads as empty. Check ok() for read errors:
    // a file that is there but could not be read is never saved over.
    // `kind` says what the file is in a failure: the settings file, or
    // another INI file such as an interface language file.
    explicit IniFile(const QString& path, FileKind kind = FileKind::SettingsFile);

    bool ok() const { return !m_failure.failed(); }
    // Why the file could not be read, or written by the last save().
    FileFailure failure() const { return m_failure; }
    QString path() const { return m_path; }
    BomEncoding encoding() const { return m_encoding; }

    // Replaces the content by the parse of a text (used for reading and by tests).
    void parse(const QString& text);
    QString serialize() const;

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& name) const;
    QStringList sectionNames() const;
    QStringList keyNames(const QString& section) const;
    // The entries of a section as "name=value" lines in file order.
    QStringList sectionValues(const QString& section) const;

    QString readString(const QString& section, const QString& name, const QString& fallback) const;
    int readInteger(const QString& section, const QString& name, int fallback) const;
    bool readBool(const QString& section, const QString& name, bool fallback) const;

    void writeString(const QString& section, const QString& name, const QString& value);
    void writeInteger(const QString& section, const QString& name, int value);
    void writeBool(const QString& section, const QString& name, bool value);
    void eraseSection(const QString& section);

    // Writes the whole file atomically: on failure the old file stays as it was.
    // Refused when the file was there but could not be read.
    bool save();

private:
    struct Entry
    {
        QString name;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };

    // A file without a mark that is not valid UTF-8 as a whole: each line
    // that is valid UTF-8 is read as UTF-8, any other as Windows-1252, so
    // that one stray byte (in a comment, say) leaves the UTF-8 texts as they
    // are. It is written back in Windows-1252 when the lines kept hold no
    // UTF-8 letters, else in UTF-8.
    void parseLineByLine(const QByteArray& bytes);
    // Reads one line into the sections; false for a line that is ignored.
    bool parseLine(const QString& rawLine, Section*& current);
    const Section* findSection(const QString& name) const;
    Section& sectionFor(const QString& name);
    const Entry* findEntry(const QString& section, const QString& name) const;

    QString m_path;
    FileFailure m_failure;
    bool m_readFailed = false;
    FileKind m_kind = FileKind::SettingsFile;
    BomEncoding m_encoding = BomEncoding::Ansi;
    QList<Section> m_sections;
};
