#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>
#include <vector>

class WWW;

// The native halves of the script class's request creation and destruction; the binding layer reads the
// script arrays into these arguments and stores the answer in the script object.

// A null body array is passed as length -1. The header array is read as name, value pairs: an unpaired last
// element is ignored and a repeated name keeps the later value. Script requests never cache their stream.
WWW* InitWWW(const char* url, const uint8_t* body, int32_t bodyLength,
             const std::vector<EngineString>& headers);

// Cancels the request when asked, then drops the script object's reference. A null request does nothing.
void DestroyWWW(WWW* request, bool cancel);
