#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct RemoteValueTable;

// The answer of the life cycle's remote whole-save load: the received table (none after a failure) once
// answered.
struct RemoteLoadAnswer : ScriptingObject
{
    RemoteValueTable* table;
    bool answered;

    void OnLoaded(RemoteValueTable* received);
    // Logs the failure with its message.
    void OnFailed(ScriptingString* message);
};

RemoteLoadAnswer* NewRemoteLoadAnswer();

void RegisterRemoteLoadAnswer(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
