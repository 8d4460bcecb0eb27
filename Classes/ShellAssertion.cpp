#include "Classes/ShellAssertion.h"

#include <execinfo.h>

#include <cstdlib>

ShellException::ShellException(std::string name, const std::string& reason)
    : std::runtime_error(reason), m_Name(std::move(name)), m_Reason(reason)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    if (char** symbols = backtrace_symbols(frames, count))
    {
        m_CallStackSymbols.assign(symbols, symbols + count);
        std::free(symbols);
    }
}

void ShellAssert(bool condition, const char* text)
{
    if (!condition)
        throw ShellException("NSInternalInconsistencyException", text);
}
