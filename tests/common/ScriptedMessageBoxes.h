#pragma once

#include "gui/lang/MessageBoxes.h"

#include <QList>
#include <QQueue>

// Answers message boxes without a human: records every box and returns the
// queued answers in order (OK for boxes without a queued answer, Yes for
// confirmations). Installs itself for its lifetime and then puts back the
// presenter it replaced.
class ScriptedMessageBoxes : public MessageBoxPresenter
{
public:
    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes() override;

    void setNextAnswer(int answer) { m_answers.enqueue(answer); }
    int present(const MessageBoxRequest& request) override;

    QList<MessageBoxRequest> shown;

private:
    QQueue<int> m_answers;
    MessageBoxPresenter* m_previous = nullptr;
};
