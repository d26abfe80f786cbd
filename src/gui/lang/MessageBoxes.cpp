/*
 * Sends every message box through one presenter: the one set by setMessageBoxPresenter, else a
 * real Qt presenter. Each show or ask function builds its request with makeMessageBoxRequest,
 * where the caption comes from the application title or the kind's standard word, and hands it to
 * the presenter.
 */
#include "gui/lang/MessageBoxes.h"

#include "core/lang/Messages.h"
#include "gui/lang/FailureTexts.h"
#include "gui/lang/QtMessageBoxPresenter.h"

#include <utility>

namespace {

// Null means the real boxes are used.
MessageBoxPresenter* g_presenter = nullptr;

MessageBoxPresenter& presenter()
{
    // Built on first use and kept until the program ends.
    static QtMessageBoxPresenter realBoxes;
    return g_presenter ? *g_presenter : realBoxes;
}

QString standardCaption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Error:
        return QStringLiteral("Error");
    case MessageKind::Confirmation:
        break;
    }
    return QStringLiteral("Confirm");
}

} // namespace

MessageBoxPresenter* setMessageBoxPresenter(MessageBoxPresenter* replacement)
{
    // std::exchange stores the replacement and returns the old one, which can be passed back later
    // to restore it.
    return std::exchange(g_presenter, replacement);
}

MessageBoxRequest makeMessageBoxRequest(MessageKind kind, const QString& text, bool withCancel,
                                        int helpContext)
{
    QString caption = GetMsgCaption(applicationTitle());
    // An empty title caption falls back to the kind's standard word.
    if (caption.isEmpty())
        caption = standardCaption(kind);
    return {kind, caption, text, withCancel, helpContext};
}

void ShowInfoMsg(const QString& text, int helpContext)
{
    presenter().present(makeMessageBoxRequest(MessageKind::Information, text, false, helpContext));
}

void ShowErrorMsg(const QString& text, int helpContext)
{
    presenter().present(makeMessageBoxRequest(MessageKind::Error, text, false, helpContext));
}

int AskConfirmMsg(const QString& text, bool withCancel, int helpContext)
{
    return presenter().present(
        makeMessageBoxRequest(MessageKind::Confirmation, text, withCancel, helpContext));
}

int AskConfirmDefaultNo(const QString& text)
{
    // No Cancel and no help context; only the default button changes.
    MessageBoxRequest request = makeMessageBoxRequest(MessageKind::Confirmation, text);
    request.defaultNo = true;
    return presenter().present(request);
}

QString GetLngMessage(const QString& key, const QString& languageFile, bool showErrors)
{
    const MessageLookup lookup = lookupLngMessage(key, languageFile);
    // Invalid parameters are checked first, so at most one error box is shown. The looked-up text
    // is returned either way.
    if (showErrors && lookup.invalidParameters)
        ShowErrorMsg(kInvalidMessageParameters);
    else if (showErrors && lookup.failure.failed())
        ShowErrorMsg(languageFileErrorText(lookup.failure, languageFile));
    return lookup.text;
}
