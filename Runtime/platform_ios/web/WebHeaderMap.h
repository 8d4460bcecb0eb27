#pragma once
#include "Platform/URLConnection/URLConnection.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <map>

// The header fields of an engine web request: one value per name, in byte-wise name order.
using WebHeaderMap = std::map<EngineString, EngineString>;

// The shell's header dictionary with the same pairs.
URLHeaderFields ConvertWebHeaderMap(const WebHeaderMap& headers);
