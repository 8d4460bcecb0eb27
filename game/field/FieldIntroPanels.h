#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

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
// The intro panel a field shows before it starts, chosen by the area kind: the player's choice on it sets
// the field's shot mode (one shot, or a spread of three) and starts the field. The buttons invoke the start
// and page operations by name; none of them opens the field's aim input.
struct FieldIntroPanels : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* startObject;
    OxlenEngine::GameObject* supplyPanel;
    SpriteUI::SpriteText* supplyText;
    // Kinds 0, 4, 6 and 17, and a field without an area record.
    OxlenEngine::GameObject* defaultPanel;
    OxlenEngine::GameObject* panel11;
    // Kinds 7 and 15.
    OxlenEngine::GameObject* panel7;
    OxlenEngine::GameObject* panel8;
    OxlenEngine::GameObject* panel9;
    OxlenEngine::GameObject* panel5;
    OxlenEngine::GameObject* panel1;
    OxlenEngine::GameObject* panel1Page2;
    OxlenEngine::GameObject* panel12;
    OxlenEngine::GameObject* panel12Page2;
    OxlenEngine::GameObject* panel13;
    OxlenEngine::GameObject* panel16;
    OxlenEngine::GameObject* panel18;
    OxlenEngine::GameObject* panel18Page2;
    OxlenEngine::GameObject* panel20;
    OxlenEngine::GameObject* panel19;
    // The panel on show.
    OxlenEngine::GameObject* currentPanel;

    // A practice field starts at once with shot mode 0. With an area record the music fades out and the
    // kind's panel shows (kind 1 starts at once with mode 0 when SceneController::FieldLossResult is set; a
    // kind without a panel logs the error and shows nothing); without one the default panel shows.
    void Start();
    // The shot mode set, the start object shown and the panel set's own object hidden.
    void StartWithMode0() { StartWithMode(0); }
    void StartWithMode1() { StartWithMode(1); }
    void StartWithMode2() { StartWithMode(2); }
    // The same, the shot mode kept.
    void StartKeepMode();
    // The current panel hidden, the supply panel shown with the label and the count of supply kind 8.
    void ShowSupplyPanel();
    // Page 2 of kind 18 and of kind 1 (each becomes the current panel), and of kind 12 (the current panel
    // kept).
    void ShowPanelPairA();
    void ShowPanelPairB();
    void ShowPanelPairC();

private:
    void StartWithMode(int32_t mode);
    // The kind's panel, or null for a kind without one.
    OxlenEngine::GameObject* PanelForKind(int32_t kind);
    void Show(OxlenEngine::GameObject* panel);
};

void RegisterFieldIntroPanels(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
