/*
 * Sorts the kit's messages by error code; a code the switch does not name counts as an error.
 */
#include "Runtime/physics/glue/ErrorStream.h"
#include "Runtime/foundation/logging/Logging.h"

void ErrorStream::reportError(physx::PxErrorCode::Enum code, const char* message, const char* file, int line)
{
    switch (code)
    {
    case physx::PxErrorCode::eDEBUG_WARNING:
    case physx::PxErrorCode::ePERF_WARNING:
        return;
    case physx::PxErrorCode::eDEBUG_INFO:
        LogString(message);
        return;
    default:
        // A report without a file name gets an empty one.
        ReportStringFromSource(message, kReportError, 0, file != nullptr ? file : "", line);
        return;
    }
}
