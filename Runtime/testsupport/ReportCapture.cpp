#include "Runtime/testsupport/ReportCapture.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/testsupport/SanitizerRegionReports.h"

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
    IgnoreSanitizerRegionReports(*this);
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
        ReportCapture** link = &InnermostReportCapture();
        while (*link != nullptr && *link != this)
            link = &(*link)->m_Enclosing;
        if (*link == this)
            *link = m_Enclosing;
        if (InnermostReportCapture() == nullptr)
            ServiceSlot<ScriptingMessageHook>::Install(nullptr);
        for (size_t i = 0; i < m_Reports.size(); ++i)
        {
            reported.push_back(m_Reports[i].text);
            if (i >= m_ReadCount && !m_Unread.IsIgnored(m_Reports[i].text))
                unread.push_back("mode " + std::to_string(m_Reports[i].mode) + ": " + m_Reports[i].text);
        }
    }
    m_Console.MarkReadStartingWith(reported);
    m_Unread.Fail("ReportCapture", unread);
}

const std::vector<ReportCapture::Report>& ReportCapture::Reports() const
{
    std::lock_guard<std::mutex> lock(ReportMutex());
    m_ReadCount = m_Reports.size();
    return m_Reports;
}

void ReportCapture::Ignore(std::string fragment, std::string reason)
{
    // A report made while another hook displaces the capture's (the script manager's) reaches the console
    // only.
    m_Console.Ignore(fragment, reason);
    std::lock_guard<std::mutex> lock(ReportMutex());
    m_Unread.Ignore(std::move(fragment), std::move(reason));
}

void ReportCapture::Record(const char* message, EngineString&, EngineString&, int32_t, EngineString&,
                           int32_t&, uint32_t mode, int32_t instanceID)
{
    // Where the sanitizer's allocator put a block is no report of the code under test: a test that reads
    // every report must not find it among them.
    if (IsSanitizerRegionReport(message))
        return;
    std::lock_guard<std::mutex> lock(ReportMutex());
    if (InnermostReportCapture() != nullptr)
        InnermostReportCapture()->m_Reports.push_back({message, mode, instanceID});
}
