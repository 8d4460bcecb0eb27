#pragma once
#include "Platform/PhysX/PxFoundation.h"

// The physics kit's error reports as engine reports: warnings of the debug and performance kinds are
// dropped, debug information is a log line, everything else an error naming the kit's source and line.
class ErrorStream : public physx::PxErrorCallback
{
public:
    void reportError(physx::PxErrorCode::Enum code, const char* message, const char* file, int line) override;
};
