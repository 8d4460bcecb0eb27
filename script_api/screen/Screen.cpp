/*
 * Answers the script API's questions about the screen and passes its requests on, nearly always
 * with one native call through a table of binding slots. IntFact and SetFlag share the call for
 * getters that return an integer and setters that take a flag; the remaining methods name their
 * function type themselves. No screen state is stored here. The cursor lock is the exception to
 * the pattern, since it works through the Cursor class instead of the table.
 */
#include "script_api/screen/Screen.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/screen/Cursor.h"

#include <bit>

namespace OxlenEngine
{
namespace
{
// The values are row numbers of g_ScreenBindings and must stay in step with it, from
// kGetResolutions at 0 to kGetOrientation at 12.
enum ScreenBinding
{
    kGetResolutions,
    kGetCurrentResolution,
    kSetResolution,
    kScreenGetWidth,
    kScreenGetHeight,
    kGetDpi,
    kGetFullScreen,
    kSetFullScreen,
    kSetAutorotateToPortrait,
    kSetAutorotateToPortraitUpsideDown,
    kSetAutorotateToLandscapeLeft,
    kSetAutorotateToLandscapeRight,
    kGetOrientation,
};

NamedBindingSlot g_ScreenBindings[] = {
    {"OxlenEngine.Screen::get_resolutions()", {}},
    {"OxlenEngine.Screen::get_currentResolution()", {}},
    {"OxlenEngine.Screen::SetResolution(System.Int32,System.Int32,System.Boolean,System.Int32)", {}},
    {"OxlenEngine.Screen::get_width()", {}},
    {"OxlenEngine.Screen::get_height()", {}},
    {"OxlenEngine.Screen::get_dpi()", {}},
    {"OxlenEngine.Screen::get_fullScreen()", {}},
    {"OxlenEngine.Screen::set_fullScreen(System.Boolean)", {}},
    {"OxlenEngine.Screen::set_autorotateToPortrait(System.Boolean)", {}},
    {"OxlenEngine.Screen::set_autorotateToPortraitUpsideDown(System.Boolean)", {}},
    {"OxlenEngine.Screen::set_autorotateToLandscapeLeft(System.Boolean)", {}},
    {"OxlenEngine.Screen::set_autorotateToLandscapeRight(System.Boolean)", {}},
    {"OxlenEngine.Screen::get_orientation()", {}},
};

using StaticFlagSetter = void (*)(bool);

// The binding passed in must be one whose native function takes nothing and returns a 32-bit
// integer, such as kScreenGetWidth; the cast to that type is the same for whichever row is named.
int32_t IntFact(ScreenBinding binding)
{
    return g_ScreenBindings[binding].Get<int32_t (*)()>()();
}

// Meant for rows whose native function takes a single bool: full screen and the four autorotation
// flags.
void SetFlag(ScreenBinding binding, bool value)
{
    g_ScreenBindings[binding].Get<StaticFlagSetter>()(value);
}

// The native record in the global namespace is reinterpreted as the script one, so the two must
// have equal size. The check covers size alone; the order of the fields has to be kept equal by
// hand.
static_assert(sizeof(Resolution) == sizeof(::Resolution));
} // namespace

std::span<NamedBindingSlot> ScreenBindingSlots()
{
    return g_ScreenBindings;
}

ScriptingArrayOf<Resolution>* Screen::get_resolutions()
{
    return static_cast<ScriptingArrayOf<Resolution>*>(
        g_ScreenBindings[kGetResolutions].Get<ScriptingArray* (*)()>()());
}

Resolution Screen::get_currentResolution()
{
    // The native function returns its own Resolution type, and bit_cast carries the bytes over
    // unchanged with no conversion field by field.
    return std::bit_cast<Resolution>(g_ScreenBindings[kGetCurrentResolution].Get<::Resolution (*)()>()());
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate)
{
    g_ScreenBindings[kSetResolution].Get<void (*)(int32_t, int32_t, bool, int32_t)>()(
        width, height, fullscreen, preferredRefreshRate);
}

void Screen::SetResolutionWithoutRefreshRate(int32_t width, int32_t height, bool fullscreen)
{
    SetResolution(width, height, fullscreen, 0);
}

int32_t Screen::get_width()
{
    return IntFact(kScreenGetWidth);
}

int32_t Screen::get_height()
{
    return IntFact(kScreenGetHeight);
}

float Screen::get_dpi()
{
    return g_ScreenBindings[kGetDpi].Get<float (*)()>()();
}

bool Screen::get_fullScreen()
{
    return g_ScreenBindings[kGetFullScreen].Get<bool (*)()>()();
}

void Screen::set_fullScreen(bool value)
{
    SetFlag(kSetFullScreen, value);
}

void Screen::set_autorotateToPortrait(bool value)
{
    SetFlag(kSetAutorotateToPortrait, value);
}

void Screen::set_autorotateToPortraitUpsideDown(bool value)
{
    SetFlag(kSetAutorotateToPortraitUpsideDown, value);
}

void Screen::set_autorotateToLandscapeLeft(bool value)
{
    SetFlag(kSetAutorotateToLandscapeLeft, value);
}

void Screen::set_autorotateToLandscapeRight(bool value)
{
    SetFlag(kSetAutorotateToLandscapeRight, value);
}

ScreenOrientation Screen::get_orientation()
{
    // The native integer is cast without a range check, so its numbering must agree with
    // ScreenOrientation: 3 becomes LandscapeLeft.
    return static_cast<ScreenOrientation>(IntFact(kGetOrientation));
}

// Unlocking undoes the two steps of locking in reverse order, so this method at no point leaves
// the cursor both locked and visible.
void Screen::SetCursorLocked(bool value)
{
    if (value)
    {
        Cursor::set_visible(false);
        Cursor::set_lockState(CursorLockMode::Locked);
    }
    else
    {
        Cursor::set_lockState(CursorLockMode::None);
        Cursor::set_visible(true);
    }
}

void RegisterScreen(script_runtime::ImageBuilder& image)
{
    image.Enum<ScreenOrientation>("OxlenEngine", "ScreenOrientation");
    // SetResolution is registered twice: the four-argument form and the one without a refresh rate
    // share the script name and are told apart by their parameters.
    image.Class<Screen, ScriptingObject>("OxlenEngine", "Screen", kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&Screen::get_resolutions>("get_resolutions")
        .Method<&Screen::get_currentResolution>("get_currentResolution")
        .Method<&Screen::SetResolution>("SetResolution")
        .Method<&Screen::SetResolutionWithoutRefreshRate>("SetResolution")
        .Method<&Screen::get_width>("get_width")
        .Method<&Screen::get_height>("get_height")
        .Method<&Screen::get_dpi>("get_dpi")
        .Method<&Screen::get_fullScreen>("get_fullScreen")
        .Method<&Screen::set_fullScreen>("set_fullScreen")
        .Method<&Screen::set_autorotateToPortrait>("set_autorotateToPortrait")
        .Method<&Screen::set_autorotateToPortraitUpsideDown>("set_autorotateToPortraitUpsideDown")
        .Method<&Screen::set_autorotateToLandscapeLeft>("set_autorotateToLandscapeLeft")
        .Method<&Screen::set_autorotateToLandscapeRight>("set_autorotateToLandscapeRight")
        .Method<&Screen::get_orientation>("get_orientation")
        .Method<&Screen::SetCursorLocked>("SetCursorLocked");
}
} // namespace OxlenEngine
