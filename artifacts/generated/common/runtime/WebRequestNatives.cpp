/*
 * Turns the script side's strings and arrays into UTF-8 text and raw bytes for the engine's
 * request functions. The m_Ptr field joins the two entry points: InitWWW stores the engine's
 * request there, and DestroyWWW takes it out again.
 */
#include "artifacts/generated/common/runtime/WebRequestNatives.h"

#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/serialization/web/WebRequestScriptNatives.h"
#include "script_api/web/WWW.h"

#include <vector>

namespace web_request_natives
{
namespace
{
OxlenEngine::WWW& Handle(ScriptingObject* self)
{
    return *static_cast<OxlenEngine::WWW*>(RaiseNullReferenceIfNull(self));
}
} // namespace

void InitWWW(ScriptingObject* self, BindingString url, ScriptingArray* postData, ScriptingArray* headers)
{
    OxlenEngine::WWW& request = Handle(self);
    std::vector<EngineString> fields;
    const uint32_t headerCount = ScriptingArrayLength(headers);
    for (uint32_t i = 0; i < headerCount; ++i)
    {
        auto* text = static_cast<ScriptingString*>(ScriptingArrayGetObject(headers, static_cast<int32_t>(i)));
        fields.push_back(BindingString::ToUtf8(BindingString{text}));
    }
    // No post data is passed as a null body with length -1, which keeps it distinct from an empty
    // array, whose length is 0.
    const uint8_t* body = postData != nullptr ? postData->Data() : nullptr;
    const int32_t bodyLength = postData != nullptr ? static_cast<int32_t>(postData->length) : -1;
    // The leading :: picks the engine's function over the one being defined here. The temporary
    // UTF-8 url lives until the call returns, so c_str() stays valid throughout it.
    request.m_Ptr = ::InitWWW(BindingString::ToUtf8(url).c_str(), body, bodyLength, fields);
}

void DestroyWWW(ScriptingObject* self, bool cancel)
{
    OxlenEngine::WWW& request = Handle(self);
    // Plain WWW is the engine's request class, not the script class OxlenEngine::WWW that holds
    // its address.
    auto* native = static_cast<WWW*>(request.m_Ptr);
    // Cleared before the engine call, so the script object no longer holds the address while the
    // request is being destroyed.
    request.m_Ptr = nullptr;
    ::DestroyWWW(native, cancel);
}
} // namespace web_request_natives
