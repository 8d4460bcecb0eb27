/*
 * Pointer events arrive in OnInputRef, which turns each ray into a point in the parent's space
 * through GetLocalDragPoint and moves the knob by the difference from the last such point. A press
 * must come first, since it sets the point the first drag step is measured from. The limits on the
 * knob and on that point come from startPos and maxTravel, and for the point also from the
 * halfColliderWidth that FitCollider works out. GetValue and SetPosition are the two directions of
 * one mapping between local x and the value.
 */
#include "sprite_ui/controls/UISliderKnob.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/application/Application.h"
#include "script_api/math/Mathf.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitObjects.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void UISliderKnob::Awake()
{
    SpriteControlBase::Awake();
    // Where the knob sits now becomes the value 0 end of the travel, until SetStartPos replaces
    // it.
    startPos = get_transform()->get_localPosition();
}

api::Vector3 UISliderKnob::GetLocalDragPoint(api::Ray ray)
{
    api::Transform* own = get_transform();
    const api::Vector3 forward = own->get_forward();
    dragPlane.SetNormalAndPosition({-forward.x, -forward.y, -forward.z}, own->get_position());
    dragPlane.Raycast(ray, hitDistance);
    const api::Vector3 world{ray.m_Origin.x + ray.m_Direction.x * hitDistance,
                             ray.m_Origin.y + ray.m_Direction.y * hitDistance,
                             ray.m_Origin.z + ray.m_Direction.z * hitDistance};
    api::Transform* parent = own->get_parent();
    // Without a parent the local position is the world position, so the world point needs no
    // conversion.
    return parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

void UISliderKnob::OnInputRef(POINTER_INFO& ptr)
{
    // The button handling runs even while input is disabled; the check below holds back just the
    // dragging.
    UIButton::OnInputRef(ptr);
    if (!inputEnabled)
        return;
    if (ptr.evt == PointerEvent::Press)
    {
        lastDragPoint = GetLocalDragPoint(ptr.ray);
        return;
    }
    if (ptr.evt != PointerEvent::Drag)
        return;
    dragPoint = GetLocalDragPoint(ptr.ray);
    // Reuses hitDistance, which GetLocalDragPoint has finished with, for the step along x.
    hitDistance = dragPoint.x - lastDragPoint.x;
    lastDragPoint = dragPoint;
    api::Transform* own = get_transform();
    workPos = own->get_localPosition();
    workPos.x = api::Mathf::ClampFloat(workPos.x + hitDistance, startPos.x, startPos.x + maxTravel);
    own->set_localPosition(workPos);
    // Holds the reference point near the knob when the pointer overshoots. With startPos.x 0,
    // maxTravel 100 and halfColliderWidth 10, a pointer at 150 is remembered as 110; coming back
    // to 130 leaves the knob at 100, and coming back to 105 moves it to 95. Without this the knob
    // would start back while the pointer was still far beyond it.
    lastDragPoint.x = api::Mathf::ClampFloat(lastDragPoint.x, startPos.x - halfColliderWidth,
                                             startPos.x + halfColliderWidth + maxTravel);
    if (Exists(slider))
        slider->OnKnobMoved(GetValue());
}

float UISliderKnob::GetValue()
{
    // Needs a maxTravel other than zero. With startPos.x -50 and maxTravel 200, a knob at x 0
    // gives 0.25.
    return (get_transform()->get_localPosition().x - startPos.x) / maxTravel;
}

void UISliderKnob::SetPosition(float value)
{
    get_transform()->set_localPosition({startPos.x + maxTravel * value, startPos.y, startPos.z});
}

void UISliderKnob::FitCollider()
{
    SpriteControlBase::FitCollider();
    if (hidden)
        return;
    api::BoxCollider* box = ColliderOfKind<api::BoxCollider>(get_gameObject());
    if (box == nullptr)
        return;
    const float boxWidth = width * colliderSizeFactor.x;
    box->set_size({boxWidth, height * colliderSizeFactor.y, 0.001f});
    // OnInputRef widens the drag limits by this, so it must follow each change of the box: width
    // 40 with factor 1.5 gives a box of 60 and a half of 30.
    halfColliderWidth = boxWidth * 0.5f;
}

void UISliderKnob::Refresh()
{
    Start();
    SetupMesh();
    RestoreFrameUVs();
}

void UISliderKnob::CopyParts(SpriteRoot* source, ControlCopyParts parts)
{
    UIButton::CopyParts(source, parts);
    auto* knob = api::AsInstanceOf<UISliderKnob>(source);
    if (knob == nullptr)
        return;
    if (HasPart(parts, ControlCopyParts::State))
    {
        startPos = knob->startPos;
        dragPlane = knob->dragPlane;
        // The copy reports to the same slider as its source until SetSlider gives it another.
        slider = knob->slider;
    }
    if (HasPart(parts, ControlCopyParts::Options))
    {
        maxTravel = knob->maxTravel;
        colliderSizeFactor = knob->colliderSizeFactor;
    }
}

void RegisterUISliderKnob(script_runtime::ImageBuilder& image)
{
    image.Class<UISliderKnob, UIButton>("", "UISliderKnob")
        .Field<&UISliderKnob::startPos>("startPos", kFieldAttributePrivate)
        .Field<&UISliderKnob::slider>("slider", kFieldAttributePrivate)
        .Field<&UISliderKnob::maxTravel>("maxTravel", kFieldAttributePrivate)
        .Field<&UISliderKnob::dragPlane>("dragPlane", kFieldAttributePrivate)
        .Field<&UISliderKnob::colliderSizeFactor>("colliderSizeFactor", kFieldAttributePrivate)
        .Field<&UISliderKnob::halfColliderWidth>("halfColliderWidth", kFieldAttributePrivate)
        .Field<&UISliderKnob::hitDistance>("hitDistance", kFieldAttributePrivate)
        .Field<&UISliderKnob::dragPoint>("dragPoint", kFieldAttributePrivate)
        .Field<&UISliderKnob::workPos>("workPos", kFieldAttributePrivate)
        .Field<&UISliderKnob::lastDragPoint>("lastDragPoint", kFieldAttributePrivate)
        .Constructor<&UISliderKnob::Construct>()
        .Method<&UISliderKnob::GetLocalDragPoint>("GetLocalDragPoint")
        .Method<&UISliderKnob::GetValue>("GetValue")
        .Method<&UISliderKnob::SetPosition>("SetPosition")
        .Method<&UISliderKnob::SetStartPos>("SetStartPos")
        .Method<&UISliderKnob::SetMaxTravel>("SetMaxTravel")
        .Method<&UISliderKnob::SetColliderSizeFactor>("SetColliderSizeFactor")
        .Method<&UISliderKnob::SetSlider>("SetSlider")
        .Method<&UISliderKnob::GetSlider>("GetSlider")
        .Method<&UISliderKnob::Refresh>("Refresh")
        .VirtualMethod<&UISliderKnob::Awake>("Awake")
        .VirtualMethod<&UISliderKnob::OnInputRef>("OnInput")
        .VirtualMethod<&UISliderKnob::FitCollider>("FitCollider")
        .VirtualMethod<&UISliderKnob::CopyParts>("Copy")
        .Method<&UISliderKnob::Create>("Create")
        .Method<&UISliderKnob::CreateRotated>("Create");
}
} // namespace SpriteUI
