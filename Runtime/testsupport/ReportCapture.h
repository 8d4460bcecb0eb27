#pragma once
#include "Runtime/testsupport/ConsoleCapture.h"

#include <cstdint>
#include <source_location>
#include <string>
#include <vector>

// The reports made while it lives, through the scripting message hook, with their modes and context
// instance IDs; the console stays quiet. Every report must be read by the test (Reports) or stated as
// expected (Ignore); a report left unread fails the test when the capture ends (UnreadTexts). What the
// console shows of a report is read with it; other console texts written meanwhile are the console
// capture's (Console).
class ReportCapture
{
public:
    struct Report
    {
        std::string text;
        uint32_t mode;
        int32_t instanceID;
    };

    explicit ReportCapture(std::source_location opened = std::source_location::current());
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    // Every report made so far; all of them are read.
    const std::vector<Report>& Reports() const;

    // Reports containing the fragment, made before or after, are expected for the reason given and need
    // not be read; so are console texts containing it.
    void Ignore(std::string fragment, std::string reason);

    // The console texts written while the capture lives.
    ConsoleCapture& Console() { return m_Console; }

private:
    static void Record(const char* message, EngineString&, EngineString&, int32_t, EngineString&, int32_t&,
                       uint32_t mode, int32_t instanceID);

    ConsoleCapture m_Console;
    std::vector<Report> m_Reports;
    mutable size_t m_ReadCount = 0;
    UnreadTexts m_Unread;
    ReportCapture* m_Enclosing;
};
