#pragma once
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/testsupport/Produce.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "script_api/math/Color.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LifecycleFixture.h"
#include "support/TestFont.h"

#include <string>

namespace lifecycle_test
{
// The menu panels' scene parts: the tag manager, an awoken life cycle, a progress tracker of ten goals (none
// done), labels in the test font and kit buttons with a label child.
class MenuPanelTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // The kit's buttons look up their observer by tag when they are hidden.
        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        SetManagerInSlot(kTagManagerSlot, tags);
        Awaken();
        font = NewTestFontAsset("Font");
        tracker = NewComponent<Morrowcart::ProgressTracker>("Progress");
        tracker->goals = Morrowcart::NewArray<Morrowcart::ProgressGoal*>(10);
        for (uint64_t g = 0; g < tracker->goals->length; ++g)
        {
            auto* goal = script_runtime::New<Morrowcart::ProgressGoal>();
            goal->id = static_cast<int32_t>(g + 1);
            (*tracker->goals)[g] = goal;
        }
    }

    // The first goals done, the others not.
    void SetGoalsDone(uint64_t count)
    {
        for (uint64_t g = 0; g < tracker->goals->length; ++g)
            (*tracker->goals)[g]->done = g < count;
    }
    SpriteUI::SpriteText* NewLabel(const char* name = "Label") { return NewTestLabel(name, font); }
    SpriteUI::UIButton* NewButton(const char* name = "Button")
    {
        auto* button = NewObject(name)->AddComponent<SpriteUI::UIButton>();
        NewLabel()->get_transform()->set_parent(button->get_transform());
        return button;
    }
    static bool LabelColoured(api::Component* control, const api::Color& wanted)
    {
        const api::Color color = control->GetComponentInChildren<SpriteUI::SpriteText>()->color;
        return color.r == wanted.r && color.g == wanted.g && color.b == wanted.b && color.a == wanted.a;
    }
    static bool Grey(api::Component* control) { return LabelColoured(control, {0.5f, 0.5f, 0.5f, 1.0f}); }
    static bool White(api::Component* control) { return LabelColoured(control, {1.0f, 1.0f, 1.0f, 1.0f}); }
    static std::string Shown(SpriteUI::SpriteText* label) { return Text(label->get_Text()); }
    static bool Active(api::Component* component) { return component->get_gameObject()->get_activeSelf(); }

    // The target's parameterless method of the name called as a button calls it; false when the class has
    // no such method or the call raised.
    template <typename Behaviour> static bool CallByName(Behaviour* target, const std::string& name)
    {
        ScriptingMethod method =
            ScriptingClassFindMethod(script_runtime::ClassOf<Behaviour>(), name.c_str(), 0);
        if (method == nullptr)
            return false;
        ScriptingObject* exception = nullptr;
        ScriptingMethodInvoke(method, target, nullptr, &exception);
        return exception == nullptr;
    }

    api::TextAsset* font = nullptr;
    Morrowcart::ProgressTracker* tracker = nullptr;
};
} // namespace lifecycle_test
