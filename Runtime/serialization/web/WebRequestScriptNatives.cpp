#include "Runtime/serialization/web/WebRequestScriptNatives.h"

#include "Runtime/serialization/web/WWW.h"
#include "Runtime/serialization/web/WebRequestCreation.h"

WWW* InitWWW(const char* url, const uint8_t* body, int32_t bodyLength,
             const std::vector<EngineString>& headers)
{
    WebHeaderMap fields;
    for (size_t i = 0; i + 1 < headers.size(); i += 2)
        fields[headers[i]] = headers[i + 1];
    return CreateWebRequest(url, body, body != nullptr ? bodyLength : -1, fields, false, 0, 0, 0);
}

void DestroyWWW(WWW* request, bool cancel)
{
    if (request == nullptr)
        return;
    if (cancel)
        request->Cancel();
    request->Release();
}
