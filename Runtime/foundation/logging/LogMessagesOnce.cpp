#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/RegisteredStaticHolder.h"

#include <set>

namespace
{
struct LogMessageEntry
{
    EngineString message;
    uint32_t mode;
    int32_t instanceID;
};

// By context object, then mode, then text byte by byte (shorter first on a common prefix).
struct LogMessageEntryLess
{
    bool operator()(const LogMessageEntry& a, const LogMessageEntry& b) const
    {
        if (a.instanceID != b.instanceID)
            return a.instanceID < b.instanceID;
        if (a.mode != b.mode)
            return a.mode < b.mode;
        return a.message < b.message;
    }
};

using LogMessageSet =
    std::set<LogMessageEntry, LogMessageEntryLess, StaticLabelAllocator<LogMessageEntry, kMemUtility>>;

constinit RegisteredStaticHolder<LogMessageSet> g_LogMessages(kMemUtility, kDefaultMemoryAlignment);

// Kept here, beside the only functions that use the set, so that it is linked whenever they are.
StaticHolderRegistration<LogMessageSet> g_LogMessagesRegistration(g_LogMessages, "LogMessages", "",
                                                                  kStaticHolderCreateDuringStartup, 0);
} // namespace

void ReportEngineMessageOnce(const EngineString& message, uint32_t mode, int32_t instanceID)
{
    if (g_LogMessages.object != nullptr && !g_LogMessages.object->insert({message, mode, instanceID}).second)
        return;
    ReportEngineMessage(message.c_str(), 0, "", 0, mode, instanceID);
}

void ClearLogMessagesOnce()
{
    if (g_LogMessages.object != nullptr)
        g_LogMessages.object->clear();
}
