#pragma once
#include <stdexcept>
#include <string>
#include <vector>

// The exception a failed shell assertion raises: misuse of the shell by callers and subclasses. It carries
// the name "NSInternalInconsistencyException", the assertion's text as reason, and the call stack where
// it was raised.
class ShellException : public std::runtime_error
{
public:
    ShellException(std::string name, const std::string& reason);

    const std::string& Name() const { return m_Name; }
    const std::string& Reason() const { return m_Reason; }
    const std::vector<std::string>& CallStackSymbols() const { return m_CallStackSymbols; }

private:
    std::string m_Name;
    std::string m_Reason;
    std::vector<std::string> m_CallStackSymbols;
};

// Raises a ShellException with the text when the condition does not hold.
void ShellAssert(bool condition, const char* text);
