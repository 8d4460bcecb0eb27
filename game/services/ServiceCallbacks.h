#pragma once
#include "game/services/PlatformCallbacks.h"
#include "script_api/delegates/Delegate.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The two events of a platform request: Succeeded, with the request's result, and Failed, with a message. A
// raise with no handler does nothing. SucceededCallback is the delegate class of Action<T>.
template <typename SucceededCallback> struct ServiceCallbacks
{
    SucceededCallback* Succeeded;
    TextCallback* Failed;

    void add_Succeeded(SucceededCallback* handler) { Succeeded = Combined(Succeeded, handler); }
    void remove_Succeeded(SucceededCallback* handler) { Succeeded = Removed(Succeeded, handler); }
    void add_Failed(TextCallback* handler) { Failed = Combined(Failed, handler); }
    void remove_Failed(TextCallback* handler) { Failed = Removed(Failed, handler); }

    template <typename Result> void RaiseSucceeded(Result result)
    {
        if (Succeeded != nullptr)
            Succeeded->Invoke(result);
    }
    void RaiseFailed(ScriptingString* message)
    {
        if (Failed != nullptr)
            Failed->Invoke(message);
    }

private:
    template <typename D> static D* Combined(D* a, D* b)
    {
        return static_cast<D*>(OxlenEngine::Delegate::Combine(a, b));
    }
    template <typename D> static D* Removed(D* a, D* b)
    {
        return static_cast<D*>(OxlenEngine::Delegate::Remove(a, b));
    }
};

// The instance the remote save merger uses: ServiceCallbacks`1<System.String>.
using TextServiceCallbacks = ServiceCallbacks<TextCallback>;

void RegisterServiceCallbacks(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
