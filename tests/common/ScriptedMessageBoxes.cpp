/*
 * Stands in as the message box presenter while alive and records every request; the destructor
 * reinstates whichever presenter was replaced at construction.
 */
#include "common/ScriptedMessageBoxes.h"

ScriptedMessageBoxes::ScriptedMessageBoxes()
{
    m_previous = setMessageBoxPresenter(this);
}

ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    setMessageBoxPresenter(m_previous);
}

int ScriptedMessageBoxes::present(const MessageBoxRequest& request)
{
    shown.append(request);
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    return request.kind == MessageKind::Confirmation ? kIdYes : kIdOk;
}
