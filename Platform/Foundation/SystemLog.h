#pragma once
#include <cstdarg>

// The system log: each message is one line on standard error (a newline is added when missing).
void SystemLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SystemLogV(const char* format, va_list arguments);
