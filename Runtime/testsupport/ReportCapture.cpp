#include "Runtime/testsupport/ReportCapture.h"

#include "Runtime/foundation/logging/Logging.h"

namespace
{
std::vector<ReportCapture::Report>& CapturedReports()
{
    static std::vector<ReportCapture::Report> reports;
    return reports;
}

void Record(const char* message, EngineString&, EngineString&, int32_t, EngineString&, int32_t&,
            uint32_t mode, int32_t instanceID)
{
    CapturedReports().push_back({message, mode, instanceID});
}
} // namespace

ReportCapture::ReportCapture()
{
    CapturedReports().clear();
    ServiceSlot<ScriptingMessageHook>::Install(&Record);
}

ReportCapture::~ReportCapture()
{
    ServiceSlot<ScriptingMessageHook>::Install(nullptr);
}

const std::vector<ReportCapture::Report>& ReportCapture::Reports() const
{
    return CapturedReports();
}
