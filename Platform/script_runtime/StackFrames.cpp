#include "Platform/script_runtime/StackFrames.h"

#include "Platform/script_runtime/Exceptions.h"

#include <algorithm>

namespace script_runtime
{
std::vector<StackFrame> CurrentStackFrames(int32_t skippedFrames)
{
    const RunningMethodStack& stack = t_RunningMethods;
    std::vector<StackFrame> frames;
    const int32_t first = stack.depth - 1 - std::max(skippedFrames, 0);
    if (first < 0)
        return frames;
    frames.reserve(static_cast<size_t>(first) + 1);
    for (int32_t index = first; index >= 0; --index)
    {
        StackFrame frame;
        if (index < RunningMethodStack::kCapacity)
        {
            frame.method = stack.methods[index];
            frame.declaringClass = frame.method != nullptr ? frame.method->declaringClass : nullptr;
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

const ScriptingMethodInfo* InnermostRunningMethod()
{
    const RunningMethodStack& stack = t_RunningMethods;
    return stack.depth > 0 && stack.depth <= RunningMethodStack::kCapacity ? stack.methods[stack.depth - 1]
                                                                           : nullptr;
}

std::string ParameterTypeName(const ScriptingMethodInfo& method, int32_t index)
{
    ScriptingTypeResolver resolver = method.parameterTypes[static_cast<size_t>(index)];
    const ScriptingType* type = resolver != nullptr ? resolver() : nullptr;
    if (type == nullptr || type->typeClass == nullptr)
        return "";
    return type->byReference ? type->typeClass->name + "&" : type->typeClass->name;
}
} // namespace script_runtime
