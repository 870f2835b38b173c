/*
 * Turns each dialog request into an entry of m_shown, and takes the result of a confirmation from
 * the front of m_answers before the entry is made.
 */
#include "ScriptedDialogs.h"

namespace platform::ui {

ScriptedDialogs::ScriptedDialogs()
    : m_previous(&platform::Dialogs::instance())
{
    platform::Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Another service may have been installed since, and it must stay in place, so the old one
    // returns only while this object is current.
    if (&platform::Dialogs::instance() == this)
        platform::Dialogs::install(m_previous);
}

void ScriptedDialogs::record(Shown shown)
{
    m_shown.append(shown);
    if (onShow)
        onShow(m_shown.constLast());
}

void ScriptedDialogs::message(const QString &text)
{
    record({Kind::Message, text, {}, false});
}

void ScriptedDialogs::information(const QString &text)
{
    record({Kind::Information, text, {}, false});
}

bool ScriptedDialogs::confirm(const QString &text, const QColor &background)
{
    bool yes = false;
    if (m_answers.isEmpty())
        ++m_unanswered;
    else
        yes = m_answers.takeFirst();
    // Recorded after the answer is taken, so onShow sees the final answer and the shortened queue.
    record({Kind::Confirm, text, background, yes});
    return yes;
}

void ScriptedDialogs::answer(std::initializer_list<bool> answers)
{
    for (bool yes : answers)
        m_answers.append(yes);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        out.append(s.text);
    return out;
}

void ScriptedDialogs::clear()
{
    m_shown.clear();
    m_answers.clear();
    m_unanswered = 0;
}

} // namespace platform::ui
