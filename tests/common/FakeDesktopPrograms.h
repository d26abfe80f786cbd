#pragma once

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// Stand-ins for the desktop's programs (xdg-open, xdg-email): for its
// lifetime the search path holds its own folder alone, so a program not
// added is not installed. Each stand-in writes its arguments, one a line, to
// a file and ends with the exit code it was given.
class FakeDesktopPrograms
{
public:
    FakeDesktopPrograms()
        : m_path(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(m_dir.path()));
    }

    ~FakeDesktopPrograms() { qputenv("PATH", m_path); }

    void add(const QString& name, int exitCode)
    {
        QFile script(m_dir.filePath(name));
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                     + QFile::encodeName(argumentsFile(name)) + "\"\nexit " + QByteArray::number(exitCode) + "\n");
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }

    // The arguments of the last run of `name`; none when it did not run.
    QStringList arguments(const QString& name) const
    {
        QFile file(argumentsFile(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        lines.removeLast(); // after the last line break
        return lines;
    }

private:
    QString argumentsFile(const QString& name) const { return m_dir.filePath(name + QStringLiteral(".arguments")); }

    QTemporaryDir m_dir;
    QByteArray m_path;
};
