#pragma once
#include "Runtime/objects/script/ScriptTypeService.h"

// The object model's and resource loading's questions about script classes, script assets and script
// behaviours, answered by the script manager (slot 5), the script assets, MonoBehaviour and the runtime; the
// runtime's start installs it and its stop removes it. Without a script manager no name is a script, no
// engine class has a script class and no script asset is found.
ScriptTypeService& GetScriptTypes();
