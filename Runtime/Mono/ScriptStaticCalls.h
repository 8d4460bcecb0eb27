#pragma once
#include "Runtime/objects/script/ScriptStaticCallService.h"

// The object model's static script calls with one engine object, over InvokeWithEngineObject; the runtime's
// start installs it and its stop removes it. A missing class or method makes no call.
ScriptStaticCallService& GetScriptStaticCalls();
