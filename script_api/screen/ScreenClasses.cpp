/*
 * Registers the script classes for the cursor, screen, gizmos, immediate-mode drawing and displays
 * by passing one image builder to their registration functions in turn.
 */
#include "script_api/screen/ScreenClasses.h"

#include "script_api/screen/Cursor.h"
#include "script_api/screen/Display.h"
#include "script_api/screen/GL.h"
#include "script_api/screen/Gizmos.h"
#include "script_api/screen/Screen.h"

namespace OxlenEngine
{
void RegisterScreenClasses(script_runtime::ImageBuilder& image)
{
    RegisterCursor(image);
    RegisterScreen(image);
    RegisterGizmos(image);
    RegisterGL(image);
    RegisterDisplay(image);
}
} // namespace OxlenEngine
