/*
 * Works out a scale factor and a reference pixel density for a root canvas and passes them on. The
 * property setters only store their values; the next Update runs Handle, which picks one handler
 * by render mode and scale mode. Each handler ends in SetScaleFactor and
 * SetReferencePixelsPerUnit, which remember the last value written and skip equal ones. OnEnable
 * has to find the canvas before Handle can do anything, and OnDisable puts the canvas back to 1
 * and 100.
 */
#include "ui_package/layout/CanvasScaler.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/screen/Screen.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"

#include <algorithm>
#include <cmath>

namespace UIPackage
{
namespace api = OxlenEngine;

namespace
{
// How many of the unit make an inch; a value outside the enumeration counts as 1.
float UnitsPerInch(CanvasScaler::Unit unit)
{
    // The unit count serves twice in HandleConstantPhysicalSize: it divides the DPI and multiplies
    // the reference density.
    switch (unit)
    {
    case CanvasScaler::Unit::Centimeters:
        return 2.54f;
    case CanvasScaler::Unit::Millimeters:
        return 25.4f;
    case CanvasScaler::Unit::Inches:
        return 1.0f;
    case CanvasScaler::Unit::Points:
        return 72.0f;
    case CanvasScaler::Unit::Picas:
        return 6.0f;
    }
    return 1.0f;
}
} // namespace

void CanvasScaler::Construct()
{
    m_UiScaleMode = ScaleMode::ConstantPixelSize;
    m_ReferencePixelsPerUnit = 100.0f;
    m_ScaleFactor = 1.0f;
    m_ReferenceResolution = api::Vector2{800.0f, 600.0f};
    m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    m_MatchWidthOrHeight = 0.0f;
    m_PhysicalUnit = Unit::Points;
    m_FallbackScreenDPI = 96.0f;
    m_DefaultSpriteDPI = 96.0f;
    m_DynamicPixelsPerUnit = 1.0f;
    // The remembered values match the defaults above, so a scaler left at its defaults writes
    // nothing to the canvas on its first pass.
    m_PrevScaleFactor = 1.0f;
    m_PrevReferencePixelsPerUnit = 100.0f;
    UIBehaviour::Construct();
}

void CanvasScaler::OnEnable()
{
    UIBehaviour::OnEnable();
    // Looked up anew on each enabling, and before Handle, which returns at once without a canvas.
    m_Canvas = GetComponent<api::Canvas>();
    Handle();
}

void CanvasScaler::OnDisable()
{
    // Goes through the setters rather than straight to the canvas, so the remembered values stay
    // in step and the next enabling writes the real scale again.
    SetScaleFactor(1.0f);
    SetReferencePixelsPerUnit(100.0f);
    UIBehaviour::OnDisable();
}

void CanvasScaler::Update()
{
    // Polling picks up a resized screen, another DPI or a changed property without any of them
    // having to report it.
    Handle();
}

void CanvasScaler::Handle()
{
    // A nested canvas is left alone, since its scale follows from the root canvas.
    if (IsEngineNull(m_Canvas) || !m_Canvas->get_isRootCanvas())
        return;
    // Tested before the scale mode, which therefore has no effect on a world canvas.
    if (m_Canvas->get_renderMode() == api::RenderMode::WorldSpace)
    {
        HandleWorldCanvas();
        return;
    }
    switch (m_UiScaleMode)
    {
    case ScaleMode::ConstantPixelSize:
        HandleConstantPixelSize();
        break;
    case ScaleMode::ScaleWithScreenSize:
        HandleScaleWithScreenSize();
        break;
    case ScaleMode::ConstantPhysicalSize:
        HandleConstantPhysicalSize();
        break;
    }
}

void CanvasScaler::HandleWorldCanvas()
{
    // Neither the screen's size nor m_ScaleFactor plays a part here.
    SetScaleFactor(m_DynamicPixelsPerUnit);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPixelSize()
{
    SetScaleFactor(m_ScaleFactor);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleScaleWithScreenSize()
{
    // The ratios say how many times the reference fits into the screen. A 1600 x 900 screen
    // against 800 x 600 gives 2 in width and 1.5 in height. Both parts of the reference resolution
    // must be positive, as they divide here and the logarithm needs a positive ratio.
    const float widthRatio = static_cast<float>(api::Screen::get_width()) / m_ReferenceResolution.x;
    const float heightRatio = static_cast<float>(api::Screen::get_height()) / m_ReferenceResolution.y;
    float scale = 0.0f;
    switch (m_ScreenMatchMode)
    {
    case ScreenMatchMode::MatchWidthOrHeight:
    {
        // Blending in log space: a match of 0.5 gives the geometric mean of the two ratios.
        const float logWidth = std::log2(widthRatio);
        // Logarithms make doubling and halving cancel out: ratios of 2 and 0.5 at a match of 0.5
        // give 1, where a plain average would give 1.25. With 2 and 1.5 the result is about 1.73.
        const float logHeight = std::log2(heightRatio);
        // A match of 0 follows the width alone and 1 the height alone; values outside that range
        // are clamped to it.
        const float average =
            logWidth + (logHeight - logWidth) * std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
        scale = std::pow(2.0f, average);
        break;
    }
    case ScreenMatchMode::Expand:
        // The smaller ratio keeps the canvas at least as large as the reference on both axes: 1.5
        // makes 1600 x 900 about 1067 x 600 units.
        scale = std::min(widthRatio, heightRatio);
        break;
    case ScreenMatchMode::Shrink:
        // The larger ratio keeps the canvas no larger than the reference on either axis: 2 makes
        // 1600 x 900 into 800 x 450 units.
        scale = std::max(widthRatio, heightRatio);
        break;
    }
    SetScaleFactor(scale);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPhysicalSize()
{
    const float screenDpi = api::Screen::get_dpi();
    // A DPI of 0 means the screen's density is unknown.
    const float dpi = screenDpi == 0.0f ? m_FallbackScreenDPI : screenDpi;
    const float target = UnitsPerInch(m_PhysicalUnit);
    // Makes one canvas unit as long as one physical unit: at 96 DPI in points the factor is 96 /
    // 72, about 1.33 pixels per point.
    SetScaleFactor(dpi / target);
    // With the defaults this is 72 * 100 / 96 = 75. It changes with the unit just as the scale
    // factor does, so sprites keep their physical size when another unit is chosen.
    SetReferencePixelsPerUnit(target * m_ReferencePixelsPerUnit / m_DefaultSpriteDPI);
}

// Compares with the scaler's own last value and does not read the canvas, so a scale set on the
// canvas by other code stays until the computed value changes. A differing value needs m_Canvas to
// be set; Handle sees to that by returning early without one.
void CanvasScaler::SetScaleFactor(float scaleFactor)
{
    if (scaleFactor == m_PrevScaleFactor)
        return;
    m_Canvas->set_scaleFactor(scaleFactor);
    m_PrevScaleFactor = scaleFactor;
}

// Remembered apart from the scale factor, so a change of one does not write the other.
void CanvasScaler::SetReferencePixelsPerUnit(float referencePixelsPerUnit)
{
    if (referencePixelsPerUnit == m_PrevReferencePixelsPerUnit)
        return;
    m_Canvas->set_referencePixelsPerUnit(referencePixelsPerUnit);
    m_PrevReferencePixelsPerUnit = referencePixelsPerUnit;
}

void RegisterCanvasScaler(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField =
        script_runtime::FindImage(api::kOxlenEngineImageName)->FindClass("OxlenEngine", "SerializeField");
    auto* menu = script_runtime::New<api::ComponentMenuAttribute>();
    menu->ConstructPathOrder(script_runtime::NewStringFromUtf8(Texts::kCanvasScalerMenu), 101);
    auto* requiresCanvas = script_runtime::New<api::RequiredComponentsAttribute>();
    // Declares the canvas that OnEnable looks up as required on the same game object.
    requiresCanvas->Construct(static_cast<ScriptingTypeObject*>(api::SystemTypeOf<api::Canvas>()));
    constexpr uint16_t kSerialized = kFieldAttributePrivate;
    // For state found or computed at run time: the canvas and the remembered values are not saved
    // with the settings.
    constexpr uint16_t kRuntime = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;

    using S = CanvasScaler;
    // The names are what scripts and saved data see, so renaming a serialized field here loses its
    // stored value. The handlers are public in C++ but registered as protected virtual.
    auto scaler =
        image.Class<S, UIBehaviour>(kUINamespace, "CanvasScaler")
            .AttributeObject(menu)
            .AttributeObject(requiresCanvas)
            .Field<&S::m_UiScaleMode>("m_UiScaleMode", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&S::m_ReferencePixelsPerUnit>("m_ReferencePixelsPerUnit", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&S::m_ScaleFactor>("m_ScaleFactor", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&S::m_ReferenceResolution>("m_ReferenceResolution", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&S::m_ScreenMatchMode>("m_ScreenMatchMode", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&S::m_MatchWidthOrHeight>("m_MatchWidthOrHeight", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&S::m_PhysicalUnit>("m_PhysicalUnit", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&S::m_FallbackScreenDPI>("m_FallbackScreenDPI", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&S::m_DefaultSpriteDPI>("m_DefaultSpriteDPI", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&S::m_DynamicPixelsPerUnit>("m_DynamicPixelsPerUnit", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&S::m_Canvas>("m_Canvas", kRuntime)
            .Field<&S::m_PrevScaleFactor>("m_PrevScaleFactor", kRuntime)
            .Field<&S::m_PrevReferencePixelsPerUnit>("m_PrevReferencePixelsPerUnit", kRuntime)
            .Constructor<&S::Construct>()
            .Method<&S::get_uiScaleMode>("get_uiScaleMode")
            .Method<&S::set_uiScaleMode>("set_uiScaleMode")
            .Method<&S::get_referencePixelsPerUnit>("get_referencePixelsPerUnit")
            .Method<&S::set_referencePixelsPerUnit>("set_referencePixelsPerUnit")
            .Method<&S::get_scaleFactor>("get_scaleFactor")
            .Method<&S::set_scaleFactor>("set_scaleFactor")
            .Method<&S::get_referenceResolution>("get_referenceResolution")
            .Method<&S::set_referenceResolution>("set_referenceResolution")
            .Method<&S::get_screenMatchMode>("get_screenMatchMode")
            .Method<&S::set_screenMatchMode>("set_screenMatchMode")
            .Method<&S::get_matchWidthOrHeight>("get_matchWidthOrHeight")
            .Method<&S::set_matchWidthOrHeight>("set_matchWidthOrHeight")
            .Method<&S::get_physicalUnit>("get_physicalUnit")
            .Method<&S::set_physicalUnit>("set_physicalUnit")
            .Method<&S::get_fallbackScreenDPI>("get_fallbackScreenDPI")
            .Method<&S::set_fallbackScreenDPI>("set_fallbackScreenDPI")
            .Method<&S::get_defaultSpriteDPI>("get_defaultSpriteDPI")
            .Method<&S::set_defaultSpriteDPI>("set_defaultSpriteDPI")
            .Method<&S::get_dynamicPixelsPerUnit>("get_dynamicPixelsPerUnit")
            .Method<&S::set_dynamicPixelsPerUnit>("set_dynamicPixelsPerUnit")
            .Method<&S::OnEnable>("OnEnable", kProtectedVirtual)
            .Method<&S::Update>("Update", kProtectedVirtual)
            .Method<&S::OnDisable>("OnDisable", kProtectedVirtual)
            .Method<&S::Handle>("Handle", kProtectedVirtual)
            .Method<&S::HandleWorldCanvas>("HandleWorldCanvas", kProtectedVirtual)
            .Method<&S::HandleConstantPixelSize>("HandleConstantPixelSize", kProtectedVirtual)
            .Method<&S::HandleScaleWithScreenSize>("HandleScaleWithScreenSize", kProtectedVirtual)
            .Method<&S::HandleConstantPhysicalSize>("HandleConstantPhysicalSize", kProtectedVirtual)
            .Method<&S::SetScaleFactor>("SetScaleFactor", kMethodAttributeFamily)
            .Method<&S::SetReferencePixelsPerUnit>("SetReferencePixelsPerUnit", kMethodAttributeFamily);
    // The enumerations are nested in the class, so they need its finished handle and come after
    // the chain.
    ScriptingClass* scalerClass = scaler.Get();
    image.Enum<S::ScaleMode>("", "ScaleMode").NestedIn(scalerClass);
    image.Enum<S::ScreenMatchMode>("", "ScreenMatchMode").NestedIn(scalerClass);
    image.Enum<S::Unit>("", "Unit").NestedIn(scalerClass);
}
} // namespace UIPackage
