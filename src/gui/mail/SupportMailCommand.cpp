#include "gui/mail/SupportMailCommand.h"

#include "core/app/ProgramState.h"
#include "core/mail/SupportMail.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/mail/MailClient.h"
#include "gui/platform/SystemClipboard.h"

void sendSupportMail(const ProgramState& state)
{
    if (sendMail(supportMailRequest(), state.bOLM))
        return;
    // The address stands on a line of its own, so that the box shows it even without a language file.
    QString text = GetLngMessage(QStringLiteral("MsgSupportMailNoClient"), state.sLangFile)
                   + QStringLiteral("\n\n") + kSupportMailAddress;
    if (appClipboard().setText(kSupportMailAddress))
        text += QStringLiteral("\n\n") + GetLngMessage(QStringLiteral("MsgSupportMailAddressCopied"), state.sLangFile);
    ShowInfoMsg(text);
}
