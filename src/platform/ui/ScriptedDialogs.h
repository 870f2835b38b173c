#pragma once

#include "platform/core/Dialogs.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace platform::ui {

// The dialogs service of widget tests: shows nothing, records every box it was asked for and
// answers confirmations from a queue (an empty queue answers No and counts as unanswered).
// Constructing one installs it; destroying it puts back the service that was installed before.
class ScriptedDialogs final : public platform::Dialogs
{
public:
    enum class Kind { Message, Information, Confirm };
    struct Shown
    {
        Kind kind;
        QString text;
        QColor background; // confirmations only
        bool answer = false;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    void message(const QString &text) override;
    void information(const QString &text) override;
    bool confirm(const QString &text, const QColor &background) override;

    // Queues answers for the next confirmations.
    void answer(bool yes) { m_answers.append(yes); }
    void answer(std::initializer_list<bool> answers);

    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    int unanswered() const { return m_unanswered; }
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

    // Runs while a box is "up", e.g. to look at the form at that moment.
    std::function<void(const Shown &)> onShow;

private:
    void record(Shown shown);

    platform::Dialogs *m_previous;
    QList<Shown> m_shown;
    QList<bool> m_answers;
    int m_unanswered = 0;
};

} // namespace platform::ui
