#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

// Logs an exception that escaped script code the engine called: one entry with the exception's message
// and stack traces, mode 0x20104, against the engine object of the instance ID. A non-empty prefix is put
// directly before the message.
void LogScriptingException(ScriptingObject* exception, int32_t instanceID, const char* prefix);
