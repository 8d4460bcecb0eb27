/*
 * Collects console texts for tests and hands on those that no test has read. Open captures form a
 * chain, and the log hook adds each text to the innermost one. Queries mark texts as read; Clear
 * and the destructor pass the rest to m_Unread, less the ignored ones. One lock guards the chain
 * and all entries, and it is not recursive, so no method may call another locking one while
 * holding it.
 */
#include "Runtime/testsupport/ConsoleCapture.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/testsupport/SanitizerRegionReports.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace
{
// One lock over every capture's texts and the chain of open captures.
std::mutex& CaptureMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Returns a reference so that callers can relink the head of the chain; they must hold the lock.
ConsoleCapture*& Innermost()
{
    static ConsoleCapture* innermost = nullptr;
    return innermost;
}
} // namespace

ConsoleCapture::ConsoleCapture(std::source_location opened) : m_Unread(opened)
{
    std::lock_guard<std::mutex> lock(CaptureMutex());
    m_Enclosing = Innermost();
    Innermost() = this;
    ServiceSlot<ConsoleLogHook>::Install(&ConsoleCapture::Hook);
}

ConsoleCapture::~ConsoleCapture()
{
    {
        std::lock_guard<std::mutex> lock(CaptureMutex());
        // Captures need not close in the order they opened. If A opens, then B, and A closes
        // first, the walk stops at B's m_Enclosing and sets it to A's own, so B stays innermost.
        ConsoleCapture** link = &Innermost();
        while (*link != nullptr && *link != this)
            link = &(*link)->m_Enclosing;
        if (*link == this)
            *link = m_Enclosing;
        if (Innermost() == nullptr)
            ServiceSlot<ConsoleLogHook>::Install(nullptr);
    }
    // Runs after the lock is released, because it takes the lock itself, and after the unlinking,
    // so that no new text can arrive.
    FailOnUnread();
}

std::vector<ConsoleCapture::Line> ConsoleCapture::Texts() const
{
    std::lock_guard<std::mutex> lock(CaptureMutex());
    std::vector<Line> lines;
    for (Entry& entry : m_Entries)
    {
        entry.read = true;
        lines.push_back(entry.line);
    }
    return lines;
}

std::string ConsoleCapture::All() const
{
    std::string all;
    for (const Line& line : Texts())
        all += line.text;
    return all;
}

// Marks just the texts that hold the fragment. If none does, the joined texts are searched: "could
// " followed by "not" contains "could not", and then all entries count as read.
bool ConsoleCapture::Contains(const std::string& fragment) const
{
    std::lock_guard<std::mutex> lock(CaptureMutex());
    bool found = false;
    std::string all;
    for (Entry& entry : m_Entries)
    {
        all += entry.line.text;
        if (entry.line.text.find(fragment) != std::string::npos)
        {
            entry.read = true;
            found = true;
        }
    }
    if (found || all.find(fragment) == std::string::npos)
        return found;
    // The fragment spans texts written one after the other: the test has read them all.
    for (Entry& entry : m_Entries)
        entry.read = true;
    return true;
}

void ConsoleCapture::Ignore(std::string fragment, std::string reason)
{
    std::lock_guard<std::mutex> lock(CaptureMutex());
    m_Unread.Ignore(std::move(fragment), std::move(reason));
}

// Levels are compared when unread texts are gathered, so texts captured earlier are covered too,
// and Clear keeps the setting.
void ConsoleCapture::IgnoreLevel(int32_t level, std::string reason)
{
    std::lock_guard<std::mutex> lock(CaptureMutex());
    m_IgnoredLevels.push_back({level, std::move(reason)});
}

void ConsoleCapture::Clear()
{
    FailOnUnread();
}

void ConsoleCapture::MarkReadStartingWith(const std::vector<std::string>& prefixes)
{
    std::lock_guard<std::mutex> lock(CaptureMutex());
    for (Entry& entry : m_Entries)
    {
        for (const std::string& prefix : prefixes)
        {
            if (entry.line.text.compare(0, prefix.size(), prefix) == 0)
                entry.read = true;
        }
    }
}

// Gathers under the lock but reports after releasing it, since a text logged during the report
// would need the lock in Hook.
void ConsoleCapture::FailOnUnread()
{
    std::vector<std::string> unread;
    {
        std::lock_guard<std::mutex> lock(CaptureMutex());
        for (const Entry& entry : m_Entries)
        {
            const bool levelIgnored =
                std::any_of(m_IgnoredLevels.begin(), m_IgnoredLevels.end(),
                            [&](const IgnoredLevel& ignored) { return ignored.level == entry.line.level; });
            if (!entry.read && !levelIgnored && !m_Unread.IsIgnored(entry.line.text))
                unread.push_back("level " + std::to_string(entry.line.level) + ": " + entry.line.text);
        }
        m_Entries.clear();
    }
    m_Unread.Fail("ConsoleCapture", unread);
}

int ConsoleCapture::Hook(int32_t level, const char* format, va_list arguments)
{
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and leaves the original for the
    // writing below.
    va_copy(copy, arguments);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A failed measurement gives an empty text. For "%d" with 42 the length is 2, and the 3 bytes
    // allowed below include the closing null.
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    // Where the sanitizer's allocator put a block is no text of the code under test: it is handled here, so
    // that neither a capture nor standard output shows it.
    if (IsSanitizerRegionReport(text))
        return 0;
    std::lock_guard<std::mutex> lock(CaptureMutex());
    if (Innermost() != nullptr)
        Innermost()->m_Entries.push_back({{level, std::move(text)}, false});
    return 0;
}
