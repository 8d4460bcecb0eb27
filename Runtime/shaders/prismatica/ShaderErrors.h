#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>
#include <set>

// One message of a shader's parse or build.
struct ShaderError
{
    EngineString message;
    // Both further texts stay empty in the messages of the parse and the build.
    EngineString secondText;
    EngineString thirdText;
    int32_t code = -1;
    // The source line; -1 or 0 when the message has none.
    int32_t line = 0;
    bool warning = false;
    // The entry survives Clear.
    bool keep = false;
};

// Errors before warnings, then by the third text, the line, the code and the message. Entries equal in all
// of these are one entry.
struct ShaderErrorOrder
{
    bool operator()(const ShaderError& left, const ShaderError& right) const;
};

// The messages collected while a shader is parsed and built, in their order and without duplicates.
class ShaderErrors
{
public:
    using Entries = std::set<ShaderError, ShaderErrorOrder>;

    // An entry equal in order to one already present is not added again.
    void Add(const char* message, int32_t line, bool warning, bool keep);
    // Removes every entry that is not to be kept.
    void Clear();
    bool HasErrors() const;
    const Entries& All() const { return m_Entries; }

private:
    Entries m_Entries;
};
