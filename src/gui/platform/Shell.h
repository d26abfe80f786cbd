#pragma once

#include <QUrl>

// Opens documents and web pages with the user's default program. Tests
// replace the opener so that nothing starts on the machine.
class ShellOpener
{
public:
    virtual ~ShellOpener() = default;
    virtual bool open(const QUrl& url) = 0;
};

void setShellOpener(ShellOpener* opener); // nullptr restores the desktop's opener

// Opens the address; false when it could not be opened (a local file that
// does not exist counts as a failure, as with the Windows shell).
bool shellOpen(const QUrl& url);
