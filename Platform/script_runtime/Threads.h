#pragma once
#include "Platform/script_runtime/Metadata.h"

namespace script_runtime
{
// The calling thread's record; null when it is not attached.
ScriptingThread* CurrentThread();
// Attaches the calling thread (registering it with the collector unless it is registered already);
// answers the existing record when attached.
ScriptingThread* AttachCurrentThread();
// Detaches the calling thread, which must be the thread of the record.
void DetachThread(ScriptingThread* thread);
} // namespace script_runtime
