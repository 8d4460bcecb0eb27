#pragma once
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/testsupport/UnreadTexts.h"

#include <cstdarg>
#include <cstdint>
#include <source_location>
#include <string>
#include <vector>

// Installs a console hook for the life of the object and records every text written to the console,
// with its level. The hook reports the text as handled so that tests keep standard output quiet.
// Every text must be read by the test (Texts, All, or Contains for the texts containing a fragment) or stated
// as expected (Ignore); a text left unread fails the test when the capture ends or is cleared (UnreadTexts).
// Captures nest: the innermost one records. Texts may come from worker threads (file reads, jobs) while the
// test looks at them, so every access to the recorded lines holds one lock and the test always reads a copy.
class ConsoleCapture
{
public:
    struct Line
    {
        int32_t level;
        std::string text;
    };

    explicit ConsoleCapture(std::source_location opened = std::source_location::current());
    ~ConsoleCapture();

    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Every text written so far; all of them are read.
    std::vector<Line> Texts() const;
    // Everything written so far, joined; all of it is read.
    std::string All() const;
    // Whether a text written so far contains the fragment; the texts containing it are read.
    bool Contains(const std::string& fragment) const;

    // Texts containing the fragment, written before or after, are expected for the reason given and need
    // not be read.
    void Ignore(std::string fragment, std::string reason);
    // Texts of the console level, written before or after, are expected for the reason given.
    void IgnoreLevel(int32_t level, std::string reason);
    // Fails the test for the texts left unread, then forgets every text.
    void Clear();

private:
    friend class ReportCapture;

    struct Entry
    {
        Line line;
        bool read;
    };

    // Marks read the texts that begin with one of the prefixes.
    void MarkReadStartingWith(const std::vector<std::string>& prefixes);
    void FailOnUnread();
    static int Hook(int32_t level, const char* format, va_list arguments);

    struct IgnoredLevel
    {
        int32_t level;
        std::string reason;
    };

    mutable std::vector<Entry> m_Entries;
    std::vector<IgnoredLevel> m_IgnoredLevels;
    UnreadTexts m_Unread;
    ConsoleCapture* m_Enclosing;
};
