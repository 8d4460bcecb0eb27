/*
 * Logs GL calls for tests, built from one list of entry names that is expanded twice: once into a
 * tag type for each entry, once into the code that installs its wrapper. A call through the table
 * then reaches Wrapper::Call, which formats the arguments, adds a line to the log and passes the
 * call on to the function kept in Wrapper::original. The log and the kept functions are static,
 * hence shared by the whole program, so one recorder is alive at a time. Tests read the log
 * through Lines or Of.
 */
#pragma once
#include "Runtime/gfx_device/opengles/EntryPointsGLES.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

// The entries the recorder logs.
#define OXLEN_RECORDED_ENTRIES                                                                               \
    OXLEN_RECORDED(glColorMask)                                                                              \
    OXLEN_RECORDED(glEnable)                                                                                 \
    OXLEN_RECORDED(glDisable)                                                                                \
    OXLEN_RECORDED(glBlendFuncSeparate)                                                                      \
    OXLEN_RECORDED(glBlendEquationSeparate)                                                                  \
    OXLEN_RECORDED(glBlendEquation)                                                                          \
    OXLEN_RECORDED(glDepthFunc)                                                                              \
    OXLEN_RECORDED(glDepthMask)                                                                              \
    OXLEN_RECORDED(glStencilFunc)                                                                            \
    OXLEN_RECORDED(glStencilFuncSeparate)                                                                    \
    OXLEN_RECORDED(glStencilOp)                                                                              \
    OXLEN_RECORDED(glStencilOpSeparate)                                                                      \
    OXLEN_RECORDED(glStencilMask)                                                                            \
    OXLEN_RECORDED(glPolygonOffset)                                                                          \
    OXLEN_RECORDED(glCullFace)                                                                               \
    OXLEN_RECORDED(glBufferData)                                                                             \
    OXLEN_RECORDED(glBufferSubData)                                                                          \
    OXLEN_RECORDED(glMapBufferRange)                                                                         \
    OXLEN_RECORDED(glDeleteBuffers)                                                                          \
    OXLEN_RECORDED(glVertexAttribPointer)                                                                    \
    OXLEN_RECORDED(glVertexAttribIPointer)                                                                   \
    OXLEN_RECORDED(glEnableVertexAttribArray)                                                                \
    OXLEN_RECORDED(glDisableVertexAttribArray)                                                               \
    OXLEN_RECORDED(glDrawArrays)                                                                             \
    OXLEN_RECORDED(glDrawArraysInstanced)                                                                    \
    OXLEN_RECORDED(glDrawElements)                                                                           \
    OXLEN_RECORDED(glDrawElementsInstanced)                                                                  \
    OXLEN_RECORDED(glDrawElementsBaseVertex)                                                                 \
    OXLEN_RECORDED(glDrawElementsInstancedBaseVertex)                                                        \
    OXLEN_RECORDED(glActiveTexture)                                                                          \
    OXLEN_RECORDED(glBindTexture)                                                                            \
    OXLEN_RECORDED(glBindSampler)                                                                            \
    OXLEN_RECORDED(glTexImage2D)                                                                             \
    OXLEN_RECORDED(glTexSubImage2D)                                                                          \
    OXLEN_RECORDED(glCompressedTexImage2D)                                                                   \
    OXLEN_RECORDED(glCompressedTexSubImage2D)                                                                \
    OXLEN_RECORDED(glTexStorage2D)                                                                           \
    OXLEN_RECORDED(glUniform4fv)                                                                             \
    OXLEN_RECORDED(glUniform4iv)                                                                             \
    OXLEN_RECORDED(glUniformMatrix3fv)                                                                       \
    OXLEN_RECORDED(glUniformMatrix4fv)                                                                       \
    OXLEN_RECORDED(glFrontFace)                                                                              \
    OXLEN_RECORDED(glScissor)                                                                                \
    OXLEN_RECORDED(glClear)                                                                                  \
    OXLEN_RECORDED(glClearColor)                                                                             \
    OXLEN_RECORDED(glBindFramebuffer)                                                                        \
    OXLEN_RECORDED(glGenFramebuffers)                                                                        \
    OXLEN_RECORDED(glDeleteFramebuffers)                                                                     \
    OXLEN_RECORDED(glFramebufferTexture2D)                                                                   \
    OXLEN_RECORDED(glInvalidateFramebuffer)                                                                  \
    OXLEN_RECORDED(glViewport)                                                                               \
    OXLEN_RECORDED(glDrawBuffers)                                                                            \
    OXLEN_RECORDED(glGenerateMipmap)                                                                         \
    OXLEN_RECORDED(glBlitFramebuffer)                                                                        \
    OXLEN_RECORDED(glCopyTexSubImage2D)                                                                      \
    OXLEN_RECORDED(glBindBufferBase)                                                                         \
    OXLEN_RECORDED(glMemoryBarrier)                                                                          \
    OXLEN_RECORDED(glDispatchCompute)                                                                        \
    OXLEN_RECORDED(glBindImageTexture)                                                                       \
    OXLEN_RECORDED(glDrawArraysIndirect)

// Swaps entries of a call layer's entry table for wrappers that log each call as its name and arguments
// ("glColorMask 0 0 0 0") before calling GL. The table is restored when the recorder goes.
class GLCallRecorder
{
public:
    // The copy in m_Saved is taken before the body changes the table. A second recorder on the
    // same table would keep the first one's wrappers as its originals, and each wrapper would then
    // call itself without end.
    explicit GLCallRecorder(EntryPointsGLES& entries) : m_Entries(entries), m_Saved(entries)
    {
        // The log is static and outlives its recorder, so lines from an earlier test are dropped
        // here.
        Lines().clear();
// The entry's type comes from the table itself, so the list needs only names; a name that is not a
// member of EntryPointsGLES does not compile. The macro is undefined after use because the list is
// expanded again below with another meaning.
#define OXLEN_RECORDED(name) Wrapper<name##Tag, decltype(EntryPointsGLES::name)>::Install(entries.name);
        OXLEN_RECORDED_ENTRIES
#undef OXLEN_RECORDED
    }
    ~GLCallRecorder()
    {
        // Puts the whole table back, so a change someone else made to an entry during the
        // recorder's life is undone too. The table must therefore outlive the recorder.
        m_Entries = m_Saved;
    }
    // A copy's destructor would restore the table while the first recorder is still in use.
    GLCallRecorder(const GLCallRecorder&) = delete;
    GLCallRecorder& operator=(const GLCallRecorder&) = delete;

    // Static because the wrappers are plain functions with GL's own signatures and get no recorder
    // to write to. The list is made at the first call.
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    void Clear()
    {
        Lines().clear();
    }
    // The lines of calls of the entry, e.g. Of("glColorMask").
    std::vector<std::string> Of(const std::string& name) const
    {
        std::vector<std::string> found;
        // Matches the bare name or the name followed by a space, so that asking for
        // glBlendEquation does not also return the lines of glBlendEquationSeparate. Searching
        // backwards from position 0 tests only the start of the line.
        for (const std::string& line : Lines())
            if (line == name || line.rfind(name + " ", 0) == 0)
                found.push_back(line);
        return found;
    }

private:
// Makes a distinct type for each entry that also carries its name as text for the log.
#define OXLEN_RECORDED(name)                                                                                 \
    struct name##Tag                                                                                         \
    {                                                                                                        \
        static const char* Name() { return #name; }                                                          \
    };
    OXLEN_RECORDED_ENTRIES
#undef OXLEN_RECORDED

    template <typename Value> static std::string Format(Value value)
    {
        // Pointers are logged as decimal addresses, not by what they point to. A buffer offset
        // passed as a pointer stays readable that way, 12 as "12" and null as "0", but the values
        // of a glUniform4fv call do not appear.
        if constexpr (std::is_pointer_v<Value>)
            return std::to_string(reinterpret_cast<uintptr_t>(value));
        else if constexpr (std::is_floating_point_v<Value>)
        {
            char text[32];
            // Writes floats in their short form, 0.5 as "0.5" and 1.0 as "1", where std::to_string
            // would give six decimals. The result has at most six significant digits, which fits
            // the 32 characters.
            std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
            return text;
        }
        else
            return std::to_string(static_cast<long long>(value));
    }

    // Only the specialization for function pointers has a body, so listing a member of another
    // type fails to compile. It also splits the type into the result and arguments that Call
    // needs.
    template <typename Tag, typename Function> struct Wrapper;
    template <typename Tag, typename Result, typename... Arguments>
    struct Wrapper<Tag, Result (*)(Arguments...)>
    {
        // One pointer for each tag. Entries such as glEnable and glDisable have the same function
        // type, and without the tag they would share this pointer, so the last one installed would
        // receive the calls of both.
        static inline Result (*original)(Arguments...) = nullptr;
        // Takes the table's slot by reference, so that assigning to it redirects later calls
        // through the table.
        static void Install(Result (*&entry)(Arguments...))
        {
            original = entry;
            // An entry GL does not offer stays null, so code that tests for it still finds it
            // missing, and Call never runs without an original.
            if (entry != nullptr)
                entry = &Call;
        }
        static Result Call(Arguments... arguments)
        {
            // The fold appends the arguments from left to right, each after a space, so the line
            // has the order of the GL signature. Enums come out as decimal numbers:
            // glEnable(GL_BLEND) gives "glEnable 3042".
            std::string line = Tag::Name();
            ((line += " " + Format(arguments)), ...);
            // Logged before the real call, so the lines stand in the order in which the calls were
            // made.
            Lines().push_back(line);
            // Passes the result on, which glMapBufferRange needs for its pointer; for entries
            // returning void the same statement is valid.
            return original(arguments...);
        }
    };

    EntryPointsGLES& m_Entries;
    // A full copy and not a reference, as it must keep the entries from before the wrappers went
    // in.
    EntryPointsGLES m_Saved;
};
