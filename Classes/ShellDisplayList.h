#pragma once
#include <vector>

// Raises the displays-changed event, then hands the scripts the screens (in order) as the IntPtr array of
// "Display.RecreateDisplayList"; without a running script runtime, a script manager or that method only the
// event is raised. An exception of the scripts is logged.
void UpdateDisplayListInScripts(const std::vector<const void*>& screens);
