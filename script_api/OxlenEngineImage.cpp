#include "script_api/OxlenEngineImage.h"

#include "script_api/application/LogCallback.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/debug/Debug.h"
#include "script_api/invocation/SetupCoroutine.h"
#include "script_api/math/MathRegistration.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/screen/ScreenClasses.h"
#include "script_api/serialization/ScriptAnnotations.h"
#include "script_api/system/SystemClasses.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "script_api/transforms/TransformHandle.h"

namespace OxlenEngine
{
void RegisterOxlenEngineImage(script_runtime::ImageBuilder& image)
{
    RegisterEngineObjectHandles(image);
    RegisterTransformHandles(image);
    RegisterRectTransformHandles(image);
    RegisterMathTypes(image);
    RegisterDebug(image);
    RegisterApplicationLogging(image);
    RegisterScriptAnnotations(image);
    RegisterSetupCoroutine(image);
    RegisterAttributeHelpers(image);
    RegisterSystemClasses(image);
    RegisterScreenClasses(image);
}
} // namespace OxlenEngine
