#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
}

namespace Morrowcart
{
struct RemoteValueTable;

// The panel that offers the two versions of a save (the remote value tables the life-cycle object holds) and
// writes the chosen one into the save.
struct SaveChoicePanel : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* panelRoot;
    OxlenEngine::Component* hiddenComponent;
    OxlenEngine::GameObject* hiddenObjectA;
    OxlenEngine::GameObject* hiddenObjectB;
    OxlenEngine::GameObject* hiddenObjectC;
    SpriteUI::SpriteText* summaryFirst;
    SpriteUI::SpriteText* summarySecond;
    RemoteValueTable* tableFirst;
    RemoteValueTable* tableSecond;
    bool choicePending;

    // Without a pending choice the panel shows; with one, only while the remote copy is used: the screens
    // behind are hidden, the two versions summarised and the panel shown.
    void Start();
    // Both summaries the placeholder unless a version's record parses with a named first member.
    void FillSummaries(RemoteValueTable* first, RemoteValueTable* second);
    // A version whose summary is the placeholder is not applied: the first leads to the fallback screen, the
    // second to an error line. The choice is made on the version itself, so a text that cannot show its
    // summary never lets an unreadable version through.
    void ChooseFirst();
    void ChooseSecond();
    // The version's values written into the save (the device key's value this device's), the store reloaded,
    // the run resumed; both tables emptied and the save handed on.
    void Apply(RemoteValueTable* table);
};

void RegisterSaveChoicePanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
