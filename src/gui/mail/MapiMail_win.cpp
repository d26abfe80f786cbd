#include "gui/mail/WindowsMail.h"

#include "core/mail/MapiMessageRecord.h"

#include <QByteArray>

#include <windows.h>
#include <mapi.h>

#include <cstring>
#include <deque>
#include <vector>

namespace {

// GetProcAddress gives every function the same type; going through
// void (*)() tells the compiler the cast to the real type is meant.
template <typename Function>
Function libraryFunction(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// Simple MAPI of MAPI32.DLL. Whether the system has it is looked at once per
// run; the library then stays loaded until the program ends.
class SimpleMapi
{
public:
    static SimpleMapi& instance()
    {
        static SimpleMapi mapi;
        return mapi;
    }

    ~SimpleMapi()
    {
        if (m_library)
            FreeLibrary(m_library);
    }

    bool available() const { return logon && logoff && sendMail; }

    LPMAPILOGON logon = nullptr;
    LPMAPILOGOFF logoff = nullptr;
    LPMAPISENDMAIL sendMail = nullptr;

private:
    SimpleMapi()
    {
        if (!configured())
            return;
        m_library = LoadLibraryW(L"MAPI32.DLL");
        if (!m_library)
            return;
        logon = libraryFunction<LPMAPILOGON>(m_library, "MAPILogon");
        logoff = libraryFunction<LPMAPILOGOFF>(m_library, "MAPILogoff");
        sendMail = libraryFunction<LPMAPISENDMAIL>(m_library, "MAPISendMail");
    }

    // The messaging subsystem's value "MAPI" is exactly "1" when a Simple MAPI client is set up.
    static bool configured()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows Messaging Subsystem", 0, KEY_READ,
                          &key) != ERROR_SUCCESS)
            return false;
        char value[18] = {};
        DWORD size = sizeof(value) - 1;
        DWORD type = 0;
        const LONG result = RegQueryValueExA(key, "MAPI", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(key);
        return result == ERROR_SUCCESS && type == REG_SZ && std::strcmp(value, "1") == 0;
    }

    HMODULE m_library = nullptr;
};

// The message in Simple MAPI's own structures, its texts in the system's
// ANSI code page; they live as long as this object.
class AnsiMessage
{
public:
    explicit AnsiMessage(const MapiMessageRecord& record)
    {
        m_recipients.reserve(record.recipients.size());
        for (const MapiRecipientRecord& recipient : record.recipients)
            m_recipients.push_back({0, recipient.recipClass, text(recipient.name), text(recipient.address), 0,
                                    nullptr});
        m_files.reserve(record.files.size());
        for (const MapiFileRecord& file : record.files)
            m_files.push_back({0, 0, file.position, text(file.pathName), text(file.fileName), nullptr});
        message = {};
        message.lpszSubject = text(record.subject);
        message.lpszNoteText = text(record.noteText);
        message.nRecipCount = static_cast<ULONG>(m_recipients.size());
        message.lpRecips = m_recipients.empty() ? nullptr : m_recipients.data();
        message.nFileCount = static_cast<ULONG>(m_files.size());
        message.lpFiles = m_files.empty() ? nullptr : m_files.data();
    }

    MapiMessage message;

private:
    LPSTR text(const QString& value)
    {
        m_texts.push_back(value.toLocal8Bit());
        return m_texts.back().data();
    }

    std::deque<QByteArray> m_texts; // a deque keeps each text in place as more are added
    std::vector<MapiRecipDesc> m_recipients;
    std::vector<MapiFileDesc> m_files;
};

} // namespace

bool SendMapiMail(const MailRequest& mail, quintptr parentWindow)
{
    const SimpleMapi& mapi = SimpleMapi::instance();
    if (!mapi.available())
        return false;
    char emptyText[] = "";
    LHANDLE session = 0;
    ULONG result = mapi.logon(parentWindow, emptyText, emptyText, MAPI_LOGON_UI | MAPI_NEW_SESSION, 0, &session);
    if (result == MAPI_USER_ABORT)
        return true; // the user has seen the mail client and declined
    if (result != SUCCESS_SUCCESS)
        return false;
    AnsiMessage ansi(buildMapiMessage(mail));
    // Handle 0: Simple MAPI chooses the session itself.
    result = mapi.sendMail(0, parentWindow, &ansi.message, mail.show ? MAPI_LOGON_UI | MAPI_DIALOG : 0, 0);
    mapi.logoff(session, parentWindow, 0, 0);
    return result == SUCCESS_SUCCESS || result == MAPI_USER_ABORT;
}
