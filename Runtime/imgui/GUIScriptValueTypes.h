#pragma once

// The script field rows of the GUI's value types (RectOffset and GUIStyle, ScriptEngineValueTypes.h): fields
// of their script handles are transferred with the engine types' stored forms, and a style handle runs its
// InternalOnAfterDeserialize after each read and remap.
void InstallGUIScriptValueTypes();
void RemoveGUIScriptValueTypes();
