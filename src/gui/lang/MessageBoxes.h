#pragma once

#include <QString>

// The program's three message boxes. Every box goes through one presenter, so
// tests can answer boxes without a human (see setMessageBoxPresenter).

enum class MessageKind { Information, Error, Confirmation };

// Button results, the operating system's values.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

struct MessageBoxRequest
{
    MessageKind kind = MessageKind::Information;
    QString caption;
    QString text;
    bool withCancel = false;
    int helpContext = 0;
    // A confirmation whose Yes discards or accepts something offers No as the default button.
    bool defaultNo = false;
};

class MessageBoxPresenter
{
public:
    virtual ~MessageBoxPresenter() = default;
    // Shows the box modally and returns the pressed button's code.
    virtual int present(const MessageBoxRequest& request) = 0;
};

// Replaces the presenter (nullptr restores the real message boxes) and
// returns the one it replaced, so that a stand-in can put it back.
MessageBoxPresenter* setMessageBoxPresenter(MessageBoxPresenter* presenter);

// Builds the request of a box kind: caption from the application title, or
// the kind's standard caption ("Information", "Error", "Confirm") when empty.
MessageBoxRequest makeMessageBoxRequest(MessageKind kind, const QString& text,
                                        bool withCancel = false, int helpContext = 0);

void ShowInfoMsg(const QString& text, int helpContext = 0);
void ShowErrorMsg(const QString& text, int helpContext = 0);
// Yes/No, plus Cancel with `withCancel`; returns kIdYes, kIdNo or kIdCancel.
int AskConfirmMsg(const QString& text, bool withCancel = false, int helpContext = 0);
// Yes/No with No as the default button, so that Enter keeps what is there.
int AskConfirmDefaultNo(const QString& text);

// Message text by key from a language file; with `showErrors` a failed lookup
// is also shown in an error box.
QString GetLngMessage(const QString& key, const QString& languageFile, bool showErrors = false);
