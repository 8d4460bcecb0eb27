/*
 * Keeps the ignore rules of one capture and turns leftover texts into a single test failure. Fail
 * lists what it is given without consulting the rules, so the caller filters with IsIgnored first.
 */
#include "Runtime/testsupport/UnreadTexts.h"

#include <gtest/gtest.h>

void UnreadTexts::Ignore(std::string fragment, std::string reason)
{
    // An empty fragment is found in every text: it would state every text as expected.
    if (fragment.empty())
    {
        // The failure is recorded and the rule dropped, so it hides no text.
        ADD_FAILURE_AT(m_Opened.file_name(), static_cast<int>(m_Opened.line()))
            << "an empty fragment ignores every text (" << reason << "); name the text expected";
        return;
    }
    m_Rules.push_back({std::move(fragment), std::move(reason)});
}

bool UnreadTexts::IsIgnored(const std::string& text) const
{
    // Matching is a case-sensitive substring search over the rules present now, so a rule added
    // later also covers texts recorded earlier.
    for (const Rule& rule : m_Rules)
    {
        if (text.find(rule.fragment) != std::string::npos)
            return true;
    }
    return false;
}

void UnreadTexts::Fail(const char* captureName, const std::vector<std::string>& unread) const
{
    if (unread.empty())
        return;
    std::string listing;
    for (const std::string& text : unread)
        listing += "  [" + text + "]\n";
    // Rules are listed with their reasons so that a fragment that failed to match can be spotted.
    std::string ignored;
    for (const Rule& rule : m_Rules)
        ignored += "  \"" + rule.fragment + "\": " + rule.reason + "\n";
    ADD_FAILURE_AT(m_Opened.file_name(), static_cast<int>(m_Opened.line()))
        << captureName << " left " << unread.size()
        << " text(s) unread; check them or state them with Ignore:\n"
        << listing << (ignored.empty() ? "" : "ignored:\n" + ignored);
}
