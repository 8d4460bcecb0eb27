/*
 * Finds functions in a library's source by text search, keeps a pipeline state's functions alive
 * as long as the state, and holds the failures that tests arrange. A failure waits in its own
 * file-level slot until the matching take call hands it over and empties the slot.
 */
#include "Platform/Metal/MTLPipeline.h"

#include <cctype>
#include <optional>

namespace
{
// Empty means no failure is pending; setting one again before it is taken replaces the earlier
// error.
std::optional<NSError> s_CompileFailure;
std::optional<NSError> s_PipelineFailure;
bool s_AtLeast8_1 = true;

bool IsNameCharacter(char character)
{
    return std::isalnum(static_cast<unsigned char>(character)) != 0 || character == '_';
}
} // namespace

MTLFunction* MTLLibrary::NewFunctionWithName(const std::string& name) const
{
    // A match counts only as a whole identifier followed by an opening parenthesis. Looking for
    // "blur", the loop passes over "preblur(" and "blurFast(" and accepts "blur (".
    for (size_t at = m_Source.find(name); at != std::string::npos; at = m_Source.find(name, at + 1))
    {
        if (at > 0 && IsNameCharacter(m_Source[at - 1]))
            continue;
        size_t after = at + name.size();
        while (after < m_Source.size() && (m_Source[after] == ' ' || m_Source[after] == '\t'))
            ++after;
        if (after < m_Source.size() && m_Source[after] == '(')
            return new MTLFunction(name);
    }
    return nullptr;
}

MTLRenderPipelineState::MTLRenderPipelineState(const MTLRenderPipelineDescriptor& descriptor)
    : m_Descriptor(descriptor)
{
    // One function in both slots is retained twice here and released twice by the destructor,
    // which walks the same stored descriptor.
    for (MTLFunction* function : {m_Descriptor.vertexFunction, m_Descriptor.fragmentFunction})
        if (function != nullptr)
            function->Retain();
}

MTLRenderPipelineState::~MTLRenderPipelineState()
{
    for (MTLFunction* function : {m_Descriptor.vertexFunction, m_Descriptor.fragmentFunction})
        if (function != nullptr)
            function->Release();
}

void MTLFailNextCompile(NSError error)
{
    s_CompileFailure = std::move(error);
}

void MTLFailNextPipeline(NSError error)
{
    s_PipelineFailure = std::move(error);
}

bool MTLTakeCompileFailure(NSError& error)
{
    if (!s_CompileFailure)
        return false;
    error = *s_CompileFailure;
    s_CompileFailure.reset();
    return true;
}

bool MTLTakePipelineFailure(NSError& error)
{
    if (!s_PipelineFailure)
        return false;
    error = *s_PipelineFailure;
    s_PipelineFailure.reset();
    return true;
}

bool MTLSystemIsAtLeast8_1()
{
    return s_AtLeast8_1;
}

void MTLSetSystemAtLeast8_1(bool atLeast)
{
    s_AtLeast8_1 = atLeast;
}
