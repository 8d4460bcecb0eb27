#pragma once
#include "Platform/script_runtime/Metadata.h"

#include <cstdint>
#include <string>
#include <vector>

namespace script_runtime
{
// One frame of the calling thread's script stack. Script code is compiled C++, so its frames are the methods
// invoked through the runtime (behaviour messages, coroutines, delegates, invocations), and none of them
// knows a source file or line.
struct StackFrame
{
    // Null for a call nested deeper than the running-method stack records.
    const ScriptingMethodInfo* method = nullptr;
    // The method's declaring class; null when there is no method or the method has none.
    const ScriptingClass* declaringClass = nullptr;
    std::string fileName;
    int32_t line = 0;
};

// The frames running on the calling thread, innermost first, leaving out the innermost skippedFrames.
std::vector<StackFrame> CurrentStackFrames(int32_t skippedFrames);
// The method of the innermost frame; null when nothing runs or the innermost call is beyond the record.
const ScriptingMethodInfo* InnermostRunningMethod();

// The name a trace line gives a parameter's type: its class's name ("Int32", "String"), followed by "&"
// for a by-reference parameter; empty when the type is unknown.
std::string ParameterTypeName(const ScriptingMethodInfo& method, int32_t index);
} // namespace script_runtime
