#pragma once
#include <source_location>
#include <string>
#include <vector>

// The rule every capture follows: a text it recorded is either read by the test or stated as expected.
// The test states what it expects and does not look at with Ignore (a fragment, never empty, and the reason);
// any other text left unread fails the test, at the place the capture was opened, when the capture ends or is
// cleared.
class UnreadTexts
{
public:
    explicit UnreadTexts(const std::source_location& opened) : m_Opened(opened) {}

    void Ignore(std::string fragment, std::string reason);
    bool IsIgnored(const std::string& text) const;

    // Adds one GoogleTest failure listing the texts, unless there are none.
    void Fail(const char* captureName, const std::vector<std::string>& unread) const;

private:
    struct Rule
    {
        std::string fragment;
        std::string reason;
    };

    std::source_location m_Opened;
    std::vector<Rule> m_Rules;
};
