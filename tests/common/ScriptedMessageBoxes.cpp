#include "common/ScriptedMessageBoxes.h"

ScriptedMessageBoxes::ScriptedMessageBoxes()
{
    setMessageBoxPresenter(this);
}

ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    setMessageBoxPresenter(nullptr);
}

int ScriptedMessageBoxes::present(const MessageBoxRequest& request)
{
    shown.append(request);
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    return request.kind == MessageKind::Confirmation ? kIdYes : kIdOk;
}
