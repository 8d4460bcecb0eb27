/*
 * Draws the editing fields of one tween record in immediate mode: each call shows the current
 * values and stores what the widgets return. DrawGUI handles the timing, easing and mode that
 * kinds have in common, then DrawKindFields shows the values of the given kind, with VectorRow and
 * VectorSource linking vector fields to the live subject. The GUI's global changed flag ties it
 * together: it is cleared first, raised by edits, used to mark the owning transition, and finally
 * merged with its earlier state.
 */
#include "Platform/script_runtime/CoreTypes.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/debug/Debug.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUILayout.h"
#include "script_api/gui/GUILayoutOption.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/KitScreenPlacement.h"
#include "sprite_ui/tweens/IGUIHelper.h"
#include "sprite_ui/tweens/InspectorTexts.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "sprite_ui/tweens/KitTransition.h"

#include <algorithm>

namespace SpriteUI
{
namespace api = OxlenEngine;
namespace texts = InspectorTexts;

namespace
{
// The kinds that show easing and mode.
bool IsEased(AnimType kind)
{
    // The kinds whose fields in DrawKindFields depend on mode are all listed here. One left out
    // would have no way to change its mode in the inspector.
    switch (kind)
    {
    case AnimType::FadeSprite:
    case AnimType::FadeMaterial:
    case AnimType::FadeText:
    case AnimType::AnimatePosition:
    case AnimType::AnimateScale:
    case AnimType::AnimateRotation:
    case AnimType::FadeAudio:
    case AnimType::AnimatePitch:
    case AnimType::AnimateScreenPosition:
    case AnimType::FadeSpriteAlpha:
    case AnimType::FadeTextAlpha:
    case AnimType::AnimateEulerAngles:
        return true;
    default:
        return false;
    }
}

ScriptingString* Label(const char* text)
{
    return ScriptingStringNew(text);
}

// A content record of the text and its tooltip.
api::GUIContent* Content(const char* text, const char* tooltip)
{
    auto* content = script_runtime::New<api::GUIContent>();
    content->ConstructWithTextAndTooltip(ScriptingStringNew(text), ScriptingStringNew(tooltip));
    return content;
}

// The subject's value a vector row's buttons copy from and write to.
class VectorSource
{
public:
    enum Kind
    {
        kLocalPosition,
        kLocalScale,
        kLocalEulerAngles,
        kScreenPosition,
    };

    VectorSource(Kind kind, api::GameObject* subject, KitScreenPlacement* placement)
        : m_Kind(kind), m_Subject(subject), m_Placement(placement)
    {
    }

    bool Exists() const
    {
        // The qualified name is needed: inside the class a plain Exists finds this member, which
        // takes no argument, and hides the free function.
        return m_Kind == kScreenPosition ? SpriteUI::Exists(m_Placement) : SpriteUI::Exists(m_Subject);
    }
    // Needs Exists() to be true, as does Write, since both dereference the subject or the
    // placement without a test.
    api::Vector3 Read() const
    {
        switch (m_Kind)
        {
        case kLocalPosition:
            return m_Subject->get_transform()->get_localPosition();
        case kLocalScale:
            return m_Subject->get_transform()->get_localScale();
        case kLocalEulerAngles:
            return m_Subject->get_transform()->get_localEulerAngles();
        case kScreenPosition:
            break;
        }
        return m_Placement->screenPos;
    }
    void Write(api::Vector3 value) const
    {
        switch (m_Kind)
        {
        case kLocalPosition:
            m_Subject->get_transform()->set_localPosition(value);
            return;
        case kLocalScale:
            m_Subject->get_transform()->set_localScale(value);
            return;
        case kLocalEulerAngles:
            m_Subject->get_transform()->set_localEulerAngles(value);
            return;
        case kScreenPosition:
            break;
        }
        // The placement's position is a plain field, so it is stored first and PositionOnScreen is
        // then called to act on it.
        m_Placement->screenPos = value;
        m_Placement->PositionOnScreen();
    }

private:
    Kind m_Kind;
    api::GameObject* m_Subject;
    KitScreenPlacement* m_Placement;
};

// A vector field, then (with buttons) a row with use-current (copies the subject's value, raises the changed
// flag) and apply (gives the subject the field's value).
void VectorRow(IGUIHelper* gui, const char* label, api::Vector3& value, const VectorSource* buttons)
{
    // The edited value is stored before the buttons are handled, so apply writes what the field
    // shows in this very call.
    value = gui->Vector3Field(Label(label), value);
    if (buttons == nullptr)
        return;
    api::GUILayout::BeginHorizontal(nullptr);
    // The button comes first in the condition so that it is drawn even without a subject; with the
    // tests swapped, the row would lose its buttons.
    if (api::GUILayout::ButtonWithContent(Content(texts::kUseCurrent, texts::kUseCurrentTip), nullptr) &&
        buttons->Exists())
    {
        value = buttons->Read();
        // This value came from the subject and not from an edited field, so the flag is raised by
        // hand for DrawGUI to see.
        api::GUI::set_changed(true);
    }
    if (api::GUILayout::ButtonWithContent(Content(texts::kApply, texts::kApplyTip), nullptr) &&
        buttons->Exists())
        buttons->Write(value);
    api::GUILayout::EndHorizontal();
}
} // namespace

void KitAnimationParams::DrawGUI(AnimType kind, api::GameObject* subject, IGUIHelper* gui, bool compact)
{
    const bool full = !compact;
    const bool eased = IsEased(kind);
    // The flag is global to the GUI, so the earlier state is saved and cleared; otherwise a change
    // made in another control would mark this transition as edited.
    const bool wasChanged = api::GUI::get_changed();
    api::GUI::set_changed(false);

    delay = gui->FloatField(Label(texts::kDelay), delay);
    if (full)
        api::GUILayout::Space(20.0f);
    duration = gui->FloatField(Label(texts::kDuration), duration);
    // A negative duration brings up the repeat settings. With -2 an eased kind shows all three
    // toggles and a punch only repeatDelay and pingPong; with 2 none appear, but their stored
    // values remain.
    if (duration < 0.0f)
    {
        repeatDelay = api::GUILayout::Toggle(repeatDelay,
                                             Content(texts::kRepeatDelay, texts::kRepeatDelayTip), nullptr);
        pingPong = api::GUILayout::Toggle(pingPong, Content(texts::kPingPong, texts::kPingPongTip), nullptr);
    }
    else
    {
        api::GUILayout::FlexibleSpace();
    }
    if (full)
    {
        // Closes a horizontal group the caller must have opened before a full draw, then opens the
        // second row, which is closed before the kind's fields. A compact draw leaves the caller's
        // groups alone.
        api::GUILayout::EndHorizontal();
        api::GUILayout::BeginHorizontal(nullptr);
        api::GUILayout::Space(10.0f);
    }
    if (eased)
        easing = script_runtime::Unbox<EasingType>(
            gui->EnumField(Label(texts::kEasing), script_runtime::BoxValue(easing)));
    if (full)
        api::GUILayout::Space(20.0f);
    if (eased)
        mode = script_runtime::Unbox<AnimMode>(
            gui->EnumField(Label(texts::kMode), script_runtime::BoxValue(mode)));
    if (duration < 0.0f && eased)
        restartOnRepeat = api::GUILayout::Toggle(
            restartOnRepeat, Content(texts::kRestartOnRepeat, texts::kRestartOnRepeatTip), nullptr);
    else
        api::GUILayout::FlexibleSpace();
    if (full)
        api::GUILayout::EndHorizontal();

    DrawKindFields(kind, subject, gui, compact);

    // The mark is only ever set here, never cleared, and a record without an owner skips it.
    if (api::GUI::get_changed() && transition != nullptr)
        transition->edited = true;
    // If the flag was raised before the call and nothing was edited, it ends raised while the
    // transition stays unmarked.
    api::GUI::set_changed(wasChanged || api::GUI::get_changed());
}

void KitAnimationParams::DrawKindFields(AnimType kind, api::GameObject* subject, IGUIHelper* gui,
                                        bool compact)
{
    // Read after DrawGUI has stored the mode, so the fields follow a choice made in the same call.
    const bool fromTo = mode == AnimMode::FromTo;
    // The transform and placement kinds: a change (no buttons) in By, a target in To, a start and an end in
    // FromTo, each with its buttons.
    auto vectorRows = [&](VectorSource::Kind source, const char* byLabel, const char* toLabel)
    {
        // The placement is looked up only for the screen position; the other sources work through
        // the subject's transform and get null.
        const VectorSource buttons(source, subject,
                                   source == VectorSource::kScreenPosition && Exists(subject)
                                       ? subject->GetComponent<KitScreenPlacement>()
                                       : nullptr);
        if (mode == AnimMode::By)
        {
            // In By mode vec is an offset, for which the subject's absolute value is no sensible
            // source, hence no buttons.
            VectorRow(gui, byLabel, vec, nullptr);
        }
        else if (mode == AnimMode::To)
        {
            VectorRow(gui, toLabel, vec, &buttons);
        }
        else
        {
            VectorRow(gui, texts::kStart, vec, &buttons);
            VectorRow(gui, texts::kEnd, vec2, &buttons);
        }
    };
    switch (kind)
    {
    case AnimType::PlayAnimClip:
        strVal = gui->TextField(Label(texts::kClipName), strVal);
        if (compact)
        {
            // A typed weight is held within 0 to 1, so 1.5 is stored as 1.
            floatVal = std::clamp(gui->FloatField(Label(texts::kWeight), floatVal), 0.0f, 1.0f);
            return;
        }
        api::GUILayout::BeginHorizontal(nullptr);
        floatVal = std::clamp(gui->FloatField(Label(texts::kWeight), floatVal), 0.0f, 1.0f);
        api::GUILayout::Space(15.0f);
        // The slider starts from the clamped field value and writes the same floatVal, so the two
        // controls stay in step.
        floatVal = api::GUILayout::HorizontalSlider(
            floatVal, 0.0f, 1.0f, api::NewGUILayoutOptions({api::GUILayout::Width(200.0f)}));
        api::GUILayout::EndHorizontal();
        return;
    case AnimType::FadeSprite:
    case AnimType::FadeMaterial:
    case AnimType::FadeText:
    case AnimType::FadeSpriteAlpha:
    case AnimType::FadeTextAlpha:
        // By and To use color alone; FromTo reads it as the start and color2 as the end. The alpha
        // kinds take whole colours too.
        if (fromTo)
        {
            color = gui->ColorField(Label(texts::kStartColor), color);
            color2 = gui->ColorField(Label(texts::kEndColor), color2);
        }
        else
        {
            color = gui->ColorField(Label(texts::kColor), color);
        }
        return;
    case AnimType::AnimatePosition:
        vectorRows(VectorSource::kLocalPosition, texts::kChange, texts::kTarget);
        return;
    case AnimType::AnimateScale:
        vectorRows(VectorSource::kLocalScale, texts::kScale, texts::kScale);
        return;
    case AnimType::AnimateRotation:
    case AnimType::AnimateEulerAngles:
        vectorRows(VectorSource::kLocalEulerAngles, texts::kAngles, texts::kAngles);
        return;
    case AnimType::AnimateScreenPosition:
        // Without a subject or its placement there is nothing to position, so an error is logged
        // and no fields are drawn. This repeats on every call while the component is absent.
        if (!Exists(subject) || subject->GetComponent<KitScreenPlacement>() == nullptr)
        {
            // The name is read only from an existing subject; the word null stands in otherwise.
            const EngineString name = Exists(subject) ? ScriptingStringToUtf8(subject->get_name()) : "null";
            const EngineString text =
                EngineString(texts::kNoPlacementBefore) + name + texts::kNoPlacementAfter;
            api::Debug::LogError(ScriptingStringNew(text.c_str()));
            return;
        }
        vectorRows(VectorSource::kScreenPosition, texts::kChange, texts::kTarget);
        return;
    case AnimType::PunchPosition:
    case AnimType::JitterPosition:
    case AnimType::PunchScale:
    case AnimType::PunchRotation:
        vec = gui->Vector3Field(Label(texts::kMagnitude), vec);
        return;
    case AnimType::ShakePosition:
    case AnimType::ShakeRotation:
        vec = gui->Vector3Field(Label(texts::kMagnitude), vec);
        // Shakes take an oscillation value for each axis, while the oscillate kinds below share
        // the single floatVal across all three.
        vec2 = gui->Vector3Field(Label(texts::kOscillations), vec2);
        return;
    case AnimType::OscillatePosition:
    case AnimType::OscillateRotation:
        vec = gui->Vector3Field(Label(texts::kMagnitude), vec);
        floatVal = gui->FloatField(Label(texts::kOscillations), floatVal);
        return;
    case AnimType::FadeAudio:
    case AnimType::AnimatePitch:
    {
        const bool volume = kind == AnimType::FadeAudio;
        // floatVal also serves as weight and oscillation count for other kinds, so a record whose
        // kind changes shows the old number under a new label. Unlike the weight, it is not
        // clamped here.
        floatVal = gui->FloatField(Label(fromTo ? (volume ? texts::kStartVolume : texts::kStartPitch)
                                                : (volume ? texts::kVolume : texts::kPitch)),
                                   floatVal);
        // The end value is shown only in FromTo; in the other modes floatVal2 keeps what it held.
        if (fromTo)
            floatVal2 = gui->FloatField(Label(volume ? texts::kEndVolume : texts::kEndPitch), floatVal2);
        return;
    }
    }
}
} // namespace SpriteUI
