#pragma once
#include "Runtime/Mono/ScriptingApi.h"

#include <cstdint>

class ObjectGUIState;

// Runs one behaviour's OnGUI for the GUI state's current event, with the clip stack and the GUI state set up
// around it and the script side's GUIUtility.BeginGUI before and EndGUI after (each only when the script side
// has it). An exception from OnGUI never leaves: the script side's GUIUtility.EndGUIFromException may accept
// it (nothing is logged), else it is logged against the behaviour, which then counts as not having used the
// event. Whether the event ended used (type 12).
bool DoBehaviourGUIEvent(ObjectGUIState& objectState, int32_t layoutFlag, int32_t skinMode,
                         ScriptingMethod onGUI, ScriptingObject* instance, int32_t instanceID);

// Hands an exception out of GUI code to the script side's GUIUtility.EndGUIFromException; false when the
// script side lacks it, refuses the exception or throws.
bool InvokeEndGUIFromException(ScriptingObject* exception);
