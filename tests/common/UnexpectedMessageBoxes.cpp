// Built into every test program: from the start, a message box that no test
// has scripted (see ScriptedMessageBoxes) fails the running test at once with
// the box's text, instead of waiting for a click that never comes.

#include "gui/lang/MessageBoxes.h"

#include <QCoreApplication>
#include <QTest>

namespace {

class UnexpectedMessageBoxes : public MessageBoxPresenter
{
public:
    int present(const MessageBoxRequest& request) override
    {
        const QByteArray failure = "unexpected message box: " + request.text.toUtf8();
        QTest::qFail(failure.constData(), __FILE__, __LINE__);
        // The answer that changes least: Cancel where offered, else No.
        if (request.kind != MessageKind::Confirmation)
            return kIdOk;
        return request.withCancel ? kIdCancel : kIdNo;
    }
};

void installUnexpectedMessageBoxes()
{
    static UnexpectedMessageBoxes presenter;
    setMessageBoxPresenter(&presenter);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installUnexpectedMessageBoxes)
