#pragma once
#include "script_api/math/Vector2.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The base of the dialog screens that mapped input steers: steering adds to the dialog's aim vector, which
// the dialog applies once it grows past its limit; committing runs the dialog's action along the aim.
struct DialogScreen : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Vector2 aim;
    // The squared length past which the aim is applied.
    float aimLimit;

    // The dialog input listener acts only while it is set.
    static inline bool InputEnabled;

    static void InitializeStatics() { InputEnabled = false; }
    // Whether the dialog takes input: while its object is active in the hierarchy.
    virtual bool IsActive();
    // Adds the direction (negated when reversed) times the frame time to the aim, and applies the aim once
    // its squared length is past the limit.
    void Steer(bool reverse, float x, float y);
    // Normalises the aim and runs the dialog's action.
    void Commit();
    // What the aim does once applied; the base dialog has no aim to show.
    virtual void ApplyAim() {}
    // The dialog's action; the base dialog has none.
    virtual void RunAction() {}
    // What a caught reward books: a plain one by its value, a flagged one by its value and flag, the second
    // kind with no value. The base dialog books nothing.
    virtual void Credit(int32_t) {}
    virtual void FlaggedCredit(int32_t, bool) {}
    virtual void SecondReward() {}
};

// The dialog screen and its reward objects.
void RegisterDialogScreen(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
