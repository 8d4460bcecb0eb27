#include "script_api/OxlenEngineImage.h"

#include "script_api/math/MathRegistration.h"

namespace OxlenEngine
{
void RegisterOxlenEngineImage(script_runtime::ImageBuilder& image)
{
    RegisterMathTypes(image);
}
} // namespace OxlenEngine
