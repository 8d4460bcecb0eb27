/*
 * Keeps messages in a sorted set whose ordering does two jobs: it drops duplicates on insertion
 * and puts errors first, so HasErrors reads one entry.
 */
#include "Runtime/shaders/prismatica/ShaderErrors.h"

#include <tuple>

bool ShaderErrorOrder::operator()(const ShaderError& left, const ShaderError& right) const
{
    // False sorts before true. A repeat that differs only in secondText or keep is dropped,
    // leaving the first entry's flag.
    return std::tie(left.warning, left.thirdText, left.line, left.code, left.message) <
           std::tie(right.warning, right.thirdText, right.line, right.code, right.message);
}

void ShaderErrors::Add(const char* message, int32_t line, bool warning, bool keep)
{
    ShaderError entry;
    entry.message = message;
    entry.line = line;
    entry.warning = warning;
    entry.keep = keep;
    m_Entries.insert(std::move(entry));
}

void ShaderErrors::Clear()
{
    std::erase_if(m_Entries, [](const ShaderError& entry) { return !entry.keep; });
}

bool ShaderErrors::HasErrors() const
{
    // Errors sort before warnings.
    return !m_Entries.empty() && !m_Entries.begin()->warning;
}
