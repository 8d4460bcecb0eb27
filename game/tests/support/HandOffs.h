#pragma once
#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/StateTexts.h"

#include <cstddef>

// The save's hand-offs to the remote save among the reports, in a test without a life-cycle object: each asks
// for the object and logs that there is none.
inline size_t HandOffs(ReportCapture& reports)
{
    size_t count = 0;
    for (const ReportCapture::Report& report : reports.Reports())
        count += report.text == Morrowcart::StateTexts::kNoLifecycleLog ? 1 : 0;
    return count;
}
