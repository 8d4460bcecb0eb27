/*
 * Collects the messages sent to the scripting message hook and lets a test check them in order.
 * Live captures form a chain through m_Enclosing, and Record adds each message to the innermost
 * one only. Expectations move m_ReadCount forward; whatever lies past it at destruction and is not
 * ignored is handed on as unread. One mutex guards the chain and the recording, since the hook is
 * a static function shared by all captures.
 */
#include "Runtime/testsupport/ReportCapture.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/testsupport/SanitizerRegionReports.h"

#include <gtest/gtest.h>

#include <mutex>

namespace
{
std::mutex& ReportMutex()
{
    static std::mutex mutex;
    return mutex;
}

ReportCapture*& InnermostReportCapture()
{
    static ReportCapture* innermost = nullptr;
    return innermost;
}
} // namespace

ReportCapture::ReportCapture(std::source_location opened) : m_Console(opened), m_Unread(opened)
{
    std::lock_guard<std::mutex> lock(ReportMutex());
    m_Enclosing = InnermostReportCapture();
    InnermostReportCapture() = this;
    ServiceSlot<ScriptingMessageHook>::Install(&ReportCapture::Record);
}

ReportCapture::~ReportCapture()
{
    std::vector<std::string> unread;
    std::vector<std::string> reported;
    {
        std::lock_guard<std::mutex> lock(ReportMutex());
        // Walking by link rather than by capture lets the same assignment unlink the head or a
        // capture further out, so captures need not end in reverse order of their creation.
        ReportCapture** link = &InnermostReportCapture();
        while (*link != nullptr && *link != this)
            link = &(*link)->m_Enclosing;
        if (*link == this)
            *link = m_Enclosing;
        // The hook stays installed while an enclosing capture still needs it.
        if (InnermostReportCapture() == nullptr)
            ServiceSlot<ScriptingMessageHook>::Install(nullptr);
        for (size_t i = 0; i < m_Reports.size(); ++i)
        {
            // Texts go to reported whether read or not; unread takes only those past the mark that
            // no rule ignores.
            reported.push_back(m_Reports[i].text);
            if (i >= m_ReadCount && !IsIgnored(m_Reports[i]))
                unread.push_back("mode " + std::to_string(m_Reports[i].mode) + ": " + m_Reports[i].text);
        }
    }
    // The mutex is released by now: Record locks it too, and it is not recursive, so a report made
    // during these calls would otherwise deadlock.
    m_Console.MarkReadStartingWith(reported);
    m_Unread.Fail("ReportCapture", unread);
}

// Looking at the reports here leaves m_ReadCount alone, so they still count as unread.
const std::vector<ReportCapture::Report>& ReportCapture::Reports() const
{
    return m_Reports;
}

void ReportCapture::Fail(const std::source_location& where, const std::string& expected,
                         const std::vector<Report>& made)
{
    std::string listing;
    for (const Report& report : made)
        listing += "  [" + report.text + "]\n";
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "expected " << expected << "; the reports made:\n"
        << (listing.empty() ? "  none\n" : listing);
}

// Ignored reports are left out but still passed over: with 5 reports, a mark of 2 and report 3
// ignored, it returns reports 2 and 4 (counted from 0) and sets the mark to 5.
std::vector<ReportCapture::Report> ReportCapture::TakeUnchecked()
{
    std::lock_guard<std::mutex> lock(ReportMutex());
    std::vector<Report> unchecked;
    for (size_t i = m_ReadCount; i < m_Reports.size(); ++i)
    {
        if (!IsIgnored(m_Reports[i]))
            unchecked.push_back(m_Reports[i]);
    }
    m_ReadCount = m_Reports.size();
    return unchecked;
}

bool ReportCapture::ExpectReports(const std::vector<std::string>& fragments, std::source_location where)
{
    std::string expected = std::to_string(fragments.size()) + " report(s) since the last expectation:";
    for (const std::string& fragment : fragments)
    {
        if (fragment.empty())
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "an empty fragment matches every report";
        expected += " [" + fragment + "]";
    }
    const std::vector<Report> made = TakeUnchecked();
    // Fragment i must occur in report i, so the right texts in the wrong order fail. Equal sizes
    // are required first, which keeps made[i] in range. The reports are used up even on a
    // mismatch.
    bool matched = made.size() == fragments.size();
    for (size_t i = 0; matched && i < fragments.size(); ++i)
        matched = !fragments[i].empty() && made[i].text.find(fragments[i]) != std::string::npos;
    if (!matched)
        Fail(where, expected, made);
    return matched;
}

bool ReportCapture::ExpectReportCount(size_t count, std::source_location where)
{
    std::vector<Report> made;
    {
        std::lock_guard<std::mutex> lock(ReportMutex());
        // Counts from the capture's start, including reports already read or ignored: after two
        // were matched and one more arrived, the count is 3.
        made = m_Reports;
        m_ReadCount = m_Reports.size();
    }
    const bool matched = made.size() == count;
    if (!matched)
        Fail(where, std::to_string(count) + " report(s) in all", made);
    return matched;
}

std::vector<std::string> ReportCapture::ReadAllTexts()
{
    std::lock_guard<std::mutex> lock(ReportMutex());
    std::vector<std::string> texts;
    for (const Report& report : m_Reports)
        texts.push_back(report.text);
    m_ReadCount = m_Reports.size();
    return texts;
}

bool ReportCapture::ExpectNoReports(std::source_location where)
{
    const std::vector<Report> made = TakeUnchecked();
    if (!made.empty())
        Fail(where, "no report since the last expectation", made);
    return made.empty();
}

void ReportCapture::Ignore(std::string fragment, std::string reason)
{
    // A report made while another hook displaces the capture's (the script manager's) reaches the console
    // only.
    m_Console.Ignore(fragment, reason);
    // IsIgnored reads these rules under the same mutex. They are applied when reports are checked,
    // so a rule also covers unread reports recorded before it.
    std::lock_guard<std::mutex> lock(ReportMutex());
    m_Unread.Ignore(std::move(fragment), std::move(reason));
}

void ReportCapture::IgnoreMode(uint32_t mode, std::string reason)
{
    std::lock_guard<std::mutex> lock(ReportMutex());
    m_IgnoredModes.push_back({mode, std::move(reason)});
}

// Takes no lock itself; callers already hold ReportMutex, and locking it again would deadlock.
bool ReportCapture::IsIgnored(const Report& report) const
{
    for (const IgnoredMode& ignored : m_IgnoredModes)
    {
        // The whole mode value must be equal; a shared bit is not enough.
        if (ignored.mode == report.mode)
            return true;
    }
    return m_Unread.IsIgnored(report.text);
}

void ReportCapture::Record(const char* message, EngineString&, EngineString&, int32_t, EngineString&,
                           int32_t&, uint32_t mode, int32_t instanceID)
{
    // Where the sanitizer's allocator put a block is no report of the code under test: a test that reads
    // every report must not find it among them.
    if (IsSanitizerRegionReport(message))
        return;
    std::lock_guard<std::mutex> lock(ReportMutex());
    // A thread may enter the hook just as the last capture unlinks itself; it then finds no
    // capture and the message is dropped.
    if (InnermostReportCapture() != nullptr)
        InnermostReportCapture()->m_Reports.push_back({message, mode, instanceID});
}
