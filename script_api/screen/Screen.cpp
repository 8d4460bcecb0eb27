#include "script_api/screen/Screen.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/screen/Cursor.h"

namespace OxlenEngine
{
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
    image.Class<Screen, ScriptingObject>("OxlenEngine", "Screen", kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&Screen::SetCursorLocked>("SetCursorLocked");
}
} // namespace OxlenEngine
