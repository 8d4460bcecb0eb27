#pragma once
#include "Platform/script_runtime/ScriptInterface.h"
#include "script_api/delegates/Delegate.h"
#include "sprite_ui/controls/UITextField.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A leaderboard result as the screens read it: its label, first value and second value. The social back end's
// result class implements it.
struct IScoreResult : script_runtime::ScriptInterface
{
};

// The callbacks of the platform services: System.Action, System.Action<string> and
// System.Action<IScoreResult> (the runtime's generic instances are classes of their own under the generic
// name). Invoking a null callback raises the null-reference error at the caller.
struct ActionCallback : OxlenEngine::Delegate
{
    void Invoke();
};

struct TextCallback : OxlenEngine::Delegate
{
    void Invoke(ScriptingString* text);
};

struct ScoreResultCallback : OxlenEngine::Delegate
{
    void Invoke(IScoreResult* result);
};

// The platform text-input dialog's answers: the entered text with the field it was opened for, or the field
// alone when the player cancelled.
struct TextInputDoneCallback : OxlenEngine::Delegate
{
    void Invoke(ScriptingString* text, SpriteUI::UITextField* field);
};

struct TextInputCancelCallback : OxlenEngine::Delegate
{
    void Invoke(SpriteUI::UITextField* field);
};

// Invokes the callback; the null-reference error for none.
void Call(ActionCallback* callback);
void Call(TextCallback* callback, ScriptingString* text);

void RegisterPlatformCallbacks(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
