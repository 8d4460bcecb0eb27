#pragma once
#include "Runtime/testsupport/ConsoleCapture.h"

#include <cstdint>
#include <string>
#include <vector>

// The reports made while it lives, through the scripting message hook, with their modes and context
// instance IDs; the console stays quiet.
class ReportCapture
{
public:
    struct Report
    {
        std::string text;
        uint32_t mode;
        int32_t instanceID;
    };

    ReportCapture();
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    const std::vector<Report>& Reports() const;

private:
    ConsoleCapture m_Console;
};
