#pragma once
#include <string>
#include <vector>

// The scripts' request to open a URL in the desktop's browser: "xdg-open" is started with the URL as its one
// argument (an argument vector, never a shell). A text that is not an absolute URL with a scheme, or that
// begins with "-", is refused with an error report. Answers whether the opener was started.
bool OpenURL(const std::string& url);

// Whether the text is an absolute URL: a scheme (a letter, then letters, digits, "+", "-" or "."), ":", and
// something after it, with no control characters.
bool IsAbsoluteUrlWithScheme(const std::string& text);

// Starts a program with the argument vector (the first element names it); answers whether it started.
using ProgramStarter = bool (*)(const std::vector<std::string>& arguments);
// Tests capture the argument vector instead of starting a browser; null restores the real starter.
void SetProgramStarterForOpenURL(ProgramStarter starter);
