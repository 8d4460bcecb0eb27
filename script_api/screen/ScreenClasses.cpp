#include "script_api/screen/ScreenClasses.h"

#include "script_api/screen/Cursor.h"
#include "script_api/screen/Screen.h"

namespace OxlenEngine
{
void RegisterScreenClasses(script_runtime::ImageBuilder& image)
{
    RegisterCursor(image);
    RegisterScreen(image);
}
} // namespace OxlenEngine
