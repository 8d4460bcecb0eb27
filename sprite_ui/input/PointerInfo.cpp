/*
 * Implements three ways to overwrite a pointer record, whole, input state only, or back to the
 * start of an action, and describes the record and its two enums to the script image. The source
 * record comes by value, so the copies never read from a record they are changing.
 */
#include "sprite_ui/input/PointerInfo.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/input/KitInterfaces.h"

namespace SpriteUI
{
void POINTER_INFO::Copy(POINTER_INFO other)
{
    // The whole-record assignment below overwrites this flag too, so it is saved first and put
    // back afterwards.
    bool ownFromControl = fromControl;
    *this = other;
    fromControl = ownFromControl;
}

void POINTER_INFO::CopyInputState(POINTER_INFO other)
{
    evt = other.evt;
    actionId = other.actionId;
    isDown = other.isDown;
    screenPos = other.screenPos;
    pressPos = other.pressPos;
    delta = other.delta;
    isTap = other.isTap;
    pressTime = other.pressTime;
    // The other record's hit belongs to its own ray. This record keeps its ray, so neither that
    // hit nor the old one would match the new input.
    hit = OxlenEngine::RaycastHit{};
}

void POINTER_INFO::Reset(int32_t newActionId)
{
    actionId = newActionId;
    evt = PointerEvent::None;
    isDown = false;
    screenPos = OxlenEngine::Vector3{};
    pressPos = OxlenEngine::Vector3{};
    delta = OxlenEngine::Vector3{};
    // The one flag that starts true: a press counts as a tap until movement disproves it.
    isTap = true;
    ray = OxlenEngine::Ray{};
    prevRay = OxlenEngine::Ray{};
    hit = OxlenEngine::RaycastHit{};
    pressTime = 0.0f;
}

void RegisterPointerInfo(script_runtime::ImageBuilder& image)
{
    image.Enum<PointerKind>("", "PointerKind");
    image.Enum<PointerEvent>("", "PointerEvent");
    // The fields are listed in the order in which the struct declares them.
    image.ValueType<POINTER_INFO>("", "POINTER_INFO")
        .Field<&POINTER_INFO::kind>("kind")
        .Field<&POINTER_INFO::camera>("camera")
        .Field<&POINTER_INFO::id>("id")
        .Field<&POINTER_INFO::actionId>("actionId")
        .Field<&POINTER_INFO::evt>("evt")
        .Field<&POINTER_INFO::hit>("hit")
        .Field<&POINTER_INFO::isDown>("isDown")
        .Field<&POINTER_INFO::screenPos>("screenPos")
        .Field<&POINTER_INFO::pressPos>("pressPos")
        .Field<&POINTER_INFO::delta>("delta")
        .Field<&POINTER_INFO::isTap>("isTap")
        .Field<&POINTER_INFO::ray>("ray")
        .Field<&POINTER_INFO::prevRay>("prevRay")
        .Field<&POINTER_INFO::rayDepth>("rayDepth")
        .Field<&POINTER_INFO::target>("target")
        .Field<&POINTER_INFO::layerMask>("layerMask")
        .Field<&POINTER_INFO::fromControl>("fromControl")
        .Field<&POINTER_INFO::pressTime>("pressTime")
        .Method<&POINTER_INFO::Copy>("Copy")
        .Method<&POINTER_INFO::CopyInputState>("CopyInputState")
        .Method<&POINTER_INFO::Reset>("Reset");
}
} // namespace SpriteUI
