#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Opens documents, web pages and mails with the user's default programs. Every
// open goes through one opener, which learns whether it worked; tests replace
// it so that nothing starts on the machine.
class ShellOpener
{
public:
    virtual ~ShellOpener() = default;
    // Opens a web page, a document or a mailto: address; false when nothing
    // could open it (a local file that does not exist counts as a failure).
    virtual bool open(const QUrl& url) = 0;
    // Opens a mail in the mail program, with files to attach; false when no
    // mail program could be started.
    virtual bool openMail(const QUrl& mailto, const QStringList& attachments) = 0;
};

void setShellOpener(ShellOpener* opener); // nullptr restores the desktop's opener

bool shellOpen(const QUrl& url);
bool shellOpenMail(const QUrl& mailto, const QStringList& attachments);

// The address as a user types it: a local file by its path.
QString shownAddress(const QUrl& url);

// What a box says, in the language of `languageFile`, when `url` could not be
// opened: it names the address, and says that it was put on the clipboard
// or, for the web translator, that the texts to translate stay there.
enum class AddressOnClipboard { Copied, NotCopied, TextsKept };
QString openFailedText(const QUrl& url, AddressOnClipboard clipboard, const QString& languageFile);

// Opens `url`; when nothing opens it, puts the address on the clipboard and
// says so in an error box that names it. False when it could not be opened.
bool shellOpenOrReport(const QUrl& url, const QString& languageFile);
