#pragma once
#include "Runtime/platform_ios/entry/PluginMessageScriptService.h"

// The script values and the message send that native-plugin messages use, over the runtime and the send of
// script messages; the runtime's start installs it and its stop removes it.
PluginMessageScriptService& GetPluginMessageScripts();
