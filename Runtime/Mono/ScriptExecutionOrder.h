#pragma once
#include "Runtime/serialization/loading/ClassOrderPostLoadQueue.h"

// The post-load queue's view of a script behaviour's execution order: the order of its script.
ScriptExecutionOrderSource& GetScriptExecutionOrders();
