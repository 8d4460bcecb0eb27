#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/materials/Materials.h"
#include "script_api/math/Color.h"
#include "ui_package/core/Graphic.h"
#include "ui_package/event_system/UIBehaviour.h"
#include "ui_package/masks/MaskableGraphic.h"

#include <string>
#include <vector>

// The graphic classes of the test image: a plain graphic, a material modifier and a raycast filter that
// trace into one trace, and a receiver of tweened values.

inline std::vector<std::string> g_GraphicTrace;
inline std::vector<OxlenEngine::Color> g_TweenedColors;
inline std::vector<float> g_TweenedFloats;

// A graphic with the base's fill.
struct TestGraphic : UIPackage::Graphic
{
};

// A plain quad that takes part in masking and rect clipping.
struct TestMaskable : UIPackage::MaskableGraphic
{
};

// Traces "<label>:<name of the material it got>" and hands on its replacement.
struct MaterialSwapper : UIPackage::UIBehaviour
{
    ScriptingString* label;
    OxlenEngine::Material* replacement;

    OxlenEngine::Material* GetModifiedMaterial(OxlenEngine::Material* baseMaterial)
    {
        g_GraphicTrace.push_back(script_runtime::StringToUtf8(label) + ":" +
                                 script_runtime::StringToUtf8(baseMaterial->get_name()));
        return replacement;
    }
};

// A raycast filter (a mask's, say) that traces "<label>" when asked and gives its answer.
struct TracingFilter : UIPackage::UIBehaviour
{
    ScriptingString* label;
    bool refuses;

    bool IsRaycastLocationValid(OxlenEngine::Vector2, OxlenEngine::Camera*)
    {
        g_GraphicTrace.push_back(script_runtime::StringToUtf8(label));
        return !refuses;
    }
};

// A listener of a graphic's dirty callbacks that traces its label.
struct DirtyListener : ScriptingObject
{
    ScriptingString* label;

    void Ping() { g_GraphicTrace.push_back(script_runtime::StringToUtf8(label)); }
};

// The change listener of the tweens.
struct TweenReceiver : ScriptingObject
{
    void TakeColor(OxlenEngine::Color color) { g_TweenedColors.push_back(color); }
    void TakeFloat(float value) { g_TweenedFloats.push_back(value); }
};

inline void RegisterGraphicTestComponents(script_runtime::ImageBuilder& image)
{
    using namespace UIPackage;
    image.Class<TestGraphic, Graphic>("Tests", "TestGraphic").Constructor<&TestGraphic::Construct>();
    image.Class<TestMaskable, MaskableGraphic>("Tests", "TestMaskable")
        .Constructor<&TestMaskable::Construct>();
    auto swapper = image.Class<MaterialSwapper, UIBehaviour>("Tests", "MaterialSwapper")
                       .Field<&MaterialSwapper::label>("label")
                       .Field<&MaterialSwapper::replacement>("replacement");
    ImplementMaterialModifier(swapper);
    auto filter = image.Class<TracingFilter, UIBehaviour>("Tests", "TracingFilter")
                      .Field<&TracingFilter::label>("label")
                      .Field<&TracingFilter::refuses>("refuses");
    ImplementCanvasRaycastFilter(filter);
    image.Class<DirtyListener, ScriptingObject>("Tests", "DirtyListener")
        .Field<&DirtyListener::label>("label")
        .Method<&DirtyListener::Ping>("Ping");
    image.Class<TweenReceiver, ScriptingObject>("Tests", "TweenReceiver")
        .Method<&TweenReceiver::TakeColor>("TakeColor")
        .Method<&TweenReceiver::TakeFloat>("TakeFloat");
}
