/*
 * Hands out copies of materials that carry stencil settings and shares one copy among equal
 * requests. AddWithMasks returns the base material when no copy is needed or possible; otherwise
 * it searches the entry list, raises the count of a match, or builds, names and lists a new copy
 * with count 1. Remove lowers the count and destroys the copy at zero, so each request that got a
 * copy must be paired with one Remove. All callers share the single static list, which is created
 * on first use.
 */
#include "ui_package/masks/StencilMaterial.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/application/Application.h"
#include "script_api/debug/Debug.h"
#include "script_api/materials/Materials.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"

#include <string>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

// The hide flags of the objects the package makes for its own use: hidden, never saved.
constexpr int32_t kHideAndDontSave = 61;

// The names of the render-state enumerations, as the copies' names show them.
std::string OperationName(int32_t operation)
{
    // The position in the table is the number itself, so the order must agree with StencilValues:
    // kReplace is 2 and gives "Replace". A number outside the table is shown as digits.
    static constexpr const char* kNames[] = {
        "Keep",   "Zero",          "Replace",      "IncrementSaturate", "DecrementSaturate",
        "Invert", "IncrementWrap", "DecrementWrap"};
    if (operation >= 0 && operation < 8)
        return kNames[operation];
    return std::to_string(operation);
}

std::string ComparisonName(int32_t comparison)
{
    // Indexed the same way: kEqual is 3 and gives "Equal", kAlways is 8 and gives "Always".
    static constexpr const char* kNames[] = {"Disabled", "Never",    "Less",         "Equal", "LessEqual",
                                             "Greater",  "NotEqual", "GreaterEqual", "Always"};
    if (comparison >= 0 && comparison < 9)
        return kNames[comparison];
    return std::to_string(comparison);
}

// A flags enumeration: "All" for the four channels, "0" for none, else the set channels by name.
std::string ColorMaskName(int32_t mask)
{
    if (mask == 15)
        return "All";
    // Bits beyond the four channels make the whole value print as a number: 16 gives "16", while
    // 10 is 8 + 2 and gives "Red, Blue".
    if (mask == 0 || (mask & ~15) != 0)
        return std::to_string(mask);
    static constexpr struct
    {
        int32_t bit;
        const char* name;
    } kChannels[] = {{8, "Red"}, {4, "Green"}, {2, "Blue"}, {1, "Alpha"}};
    std::string text;
    for (const auto& channel : kChannels)
    {
        if ((mask & channel.bit) == 0)
            continue;
        if (!text.empty())
            text += ", ";
        text += channel.name;
    }
    return text;
}

bool IsNull(api::Object* object)
{
    return api::Object::op_Equality(object, nullptr);
}

ScriptingString* Text(const char* utf8)
{
    return script_runtime::NewStringFromUtf8(utf8);
}
} // namespace

void DestroyHelper::Destroy(api::Object* o)
{
    if (IsNull(o))
        return;
    if (api::Application::get_isEditor())
        api::Object::DestroyImmediateNow(o);
    else
        api::Object::DestroyNow(o);
}

ScriptingList<StencilMaterialEntry*>* StencilMaterial::Entries()
{
    if (m_List == nullptr)
        m_List = script_runtime::New<ScriptingList<StencilMaterialEntry*>>();
    return m_List;
}

api::Material* StencilMaterial::Add(api::Material* baseMat, int32_t stencilID, int32_t operation,
                                    int32_t compareFunction, int32_t colorWriteMask)
{
    return AddWithMasks(baseMat, stencilID, operation, compareFunction, colorWriteMask, 255, 255);
}

api::Material* StencilMaterial::AddWithMasks(api::Material* baseMat, int32_t stencilID, int32_t operation,
                                             int32_t compareFunction, int32_t colorWriteMask,
                                             int32_t readMask, int32_t writeMask)
{
    // Stencil id 0 with all colour channels changes nothing, so no copy is made and no count is
    // raised. Id 0 with a narrower colour mask still goes on to get a copy. A null base comes back
    // as it is.
    if ((stencilID <= 0 && colorWriteMask == StencilValues::kColorAll) || IsNull(baseMat))
        return baseMat;

    namespace P = StencilProperties;
    // All six properties are required, and the first one missing ends the call with one warning
    // and the base material. The alpha-clip property is not tested.
    for (const char* property :
         {P::kStencilId, P::kOperation, P::kComparison, P::kReadMask, P::kWriteMask, P::kColorMask})
    {
        if (baseMat->HasPropertyByName(Text(property)))
            continue;
        std::string text = Texts::kStencilMissingPrefix;
        text += script_runtime::StringToUtf8(baseMat->get_name());
        text += Texts::kStencilMissingMiddle;
        text += property;
        text += Texts::kStencilMissingSuffix;
        api::Debug::LogWarningWithContext(Text(text.c_str()), baseMat);
        return baseMat;
    }

    ScriptingList<StencilMaterialEntry*>* entries = Entries();
    for (int32_t i = 0; i < entries->GetCount(); ++i)
    {
        StencilMaterialEntry* existing = (*entries)[i];
        // useAlphaClip is left out of the comparison because it follows from operation and
        // writeMask, which are both compared.
        if (api::Object::op_Equality(existing->baseMat, baseMat) && existing->stencilId == stencilID &&
            existing->operation == operation && existing->compareFunction == compareFunction &&
            existing->readMask == readMask && existing->writeMask == writeMask &&
            existing->colorMask == colorWriteMask)
        {
            ++existing->count;
            return existing->customMat;
        }
    }

    auto* entry = script_runtime::New<StencilMaterialEntry>();
    entry->compareFunction = StencilValues::kAlways;
    entry->count = 1;
    entry->baseMat = baseMat;
    auto* copy = static_cast<api::Material*>(ScriptingObjectNew(script_runtime::ClassOf<api::Material>()));
    api::Material::Internal_CreateWithMaterial(copy, baseMat);
    entry->customMat = copy;
    copy->set_hideFlags(static_cast<api::HideFlags>(kHideAndDontSave));
    entry->stencilId = stencilID;
    entry->operation = operation;
    entry->compareFunction = compareFunction;
    entry->readMask = readMask;
    entry->writeMask = writeMask;
    entry->colorMask = colorWriteMask;
    // On only for copies that write to the stencil buffer. A request with Keep and write mask 0,
    // as MaskableGraphic makes, leaves it off.
    entry->useAlphaClip = operation != StencilValues::kKeep && writeMask > 0;

    // The name spells out the settings. Id 3 with Keep, Equal, write mask 0 and read mask 3
    // contains "3, operation Keep, comparison Equal, write mask 0, read mask 3, colour mask All,
    // alpha clip False".
    std::string name = Texts::kStencilCopyIdPrefix;
    name += std::to_string(stencilID) + ", operation " + OperationName(operation) + ", comparison " +
            ComparisonName(compareFunction) + ", write mask " + std::to_string(writeMask) + ", read mask " +
            std::to_string(readMask) + ", colour mask " + ColorMaskName(colorWriteMask) + ", alpha clip " +
            (entry->useAlphaClip ? "True" : "False") + Texts::kStencilCopyBasePrefix +
            script_runtime::StringToUtf8(baseMat->get_name()) + Texts::kStencilCopyBaseSuffix;
    copy->set_name(Text(name.c_str()));

    // The settings go in as floats, which hold masks such as 255 exactly.
    copy->SetFloatByName(Text(P::kStencilId), static_cast<float>(stencilID));
    copy->SetFloatByName(Text(P::kOperation), static_cast<float>(operation));
    copy->SetFloatByName(Text(P::kComparison), static_cast<float>(compareFunction));
    copy->SetFloatByName(Text(P::kReadMask), static_cast<float>(readMask));
    copy->SetFloatByName(Text(P::kWriteMask), static_cast<float>(writeMask));
    copy->SetFloatByName(Text(P::kColorMask), static_cast<float>(colorWriteMask));
    copy->SetFloatByName(Text(P::kAlphaClip), entry->useAlphaClip ? 1.0f : 0.0f);

    // Listed last, once the copy is complete; from here on equal requests find it.
    entries->Add(entry);
    return copy;
}

void StencilMaterial::Remove(api::Material* customMat)
{
    // Null is accepted, so a caller can pass its stored pointer before it has ever received a
    // copy.
    if (IsNull(customMat))
        return;
    ScriptingList<StencilMaterialEntry*>* entries = Entries();
    for (int32_t i = 0; i < entries->GetCount(); ++i)
    {
        StencilMaterialEntry* entry = (*entries)[i];
        if (!api::Object::op_Equality(entry->customMat, customMat))
            continue;
        // With two users the first Remove takes the count from 2 to 1 and the copy stays; the next
        // reaches 0 and destroys it. Removing from the list inside the loop is fine because the
        // method returns right after. A material that matches no entry, such as a base handed back
        // by AddWithMasks, changes nothing.
        if (--entry->count == 0)
        {
            DestroyHelper::Destroy(entry->customMat);
            entry->baseMat = nullptr;
            entries->RemoveAt(i);
        }
        return;
    }
}

void RegisterStencilMaterial(script_runtime::ImageBuilder& image)
{
    // The static outlives a registration, so it is cleared to keep a new image from using entries
    // of an earlier one.
    StencilMaterial::m_List = nullptr;
    // Abstract and sealed together are how .NET metadata marks a static class.
    constexpr auto kStatic = kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed;
    image.Class<DestroyHelper, ScriptingObject>(kUINamespace, "DestroyHelper", kStatic)
        .Method<&DestroyHelper::Destroy>("Destroy");
    // Both C++ methods are registered under the script name "Add"; the overloads differ in taking
    // five or seven parameters.
    ScriptingClass* stencil =
        image.Class<StencilMaterial, ScriptingObject>(kUINamespace, "StencilMaterial", kStatic)
            .StaticField("m_List", &StencilMaterial::m_List, kFieldAttributePrivate | kFieldAttributeStatic)
            .Method<&StencilMaterial::Add>("Add")
            .Method<&StencilMaterial::AddWithMasks>("Add")
            .Method<&StencilMaterial::Remove>("Remove")
            .Get();
    // Registered after its outer class because NestedIn needs it. Scripts see the type as "Entry".
    image.Class<StencilMaterialEntry, ScriptingObject>("", "Entry", kTypeAttributePublic)
        .Field<&StencilMaterialEntry::baseMat>("baseMat")
        .Field<&StencilMaterialEntry::customMat>("customMat")
        .Field<&StencilMaterialEntry::count>("count")
        .Field<&StencilMaterialEntry::stencilId>("stencilId")
        .Field<&StencilMaterialEntry::operation>("operation")
        .Field<&StencilMaterialEntry::compareFunction>("compareFunction")
        .Field<&StencilMaterialEntry::readMask>("readMask")
        .Field<&StencilMaterialEntry::writeMask>("writeMask")
        .Field<&StencilMaterialEntry::useAlphaClip>("useAlphaClip")
        .Field<&StencilMaterialEntry::colorMask>("colorMask")
        .NestedIn(stencil);
}
} // namespace UIPackage
