#pragma once
#include "Runtime/foundation/logging/Logging.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

// Installs a console hook for the life of the object and records every text written to the console,
// with its level. The hook reports the text as handled so that tests keep standard output quiet.
// Texts may come from worker threads (file reads, jobs) while the test looks at them, so every access to the
// recorded lines holds one lock and the test always reads a copy.
class ConsoleCapture
{
public:
    struct Line
    {
        int32_t level;
        std::string text;
    };

    ConsoleCapture()
    {
        Clear();
        ServiceSlot<ConsoleLogHook>::Install(&ConsoleCapture::Hook);
    }
    ~ConsoleCapture() { ServiceSlot<ConsoleLogHook>::Install(nullptr); }

    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::vector<Line> Texts() const
    {
        std::lock_guard<std::mutex> lock(LinesMutex());
        return Lines();
    }

    // Everything written, joined.
    std::string All() const
    {
        std::string all;
        for (const Line& line : Texts())
            all += line.text;
        return all;
    }

    bool Contains(const std::string& fragment) const { return All().find(fragment) != std::string::npos; }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(LinesMutex());
        Lines().clear();
    }

private:
    static std::vector<Line>& Lines()
    {
        static std::vector<Line> lines;
        return lines;
    }
    static std::mutex& LinesMutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    static int Hook(int32_t level, const char* format, va_list arguments)
    {
        va_list copy;
        va_copy(copy, arguments);
        int length = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
        std::vsnprintf(text.data(), text.size() + 1, format, arguments);
        std::lock_guard<std::mutex> lock(LinesMutex());
        Lines().push_back({level, std::move(text)});
        return 0;
    }
};
