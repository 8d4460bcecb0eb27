#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct UIScrollList;
} // namespace SpriteUI

namespace Morrowcart
{
struct CategoryEntry;
struct MemberRecord;
struct TextRecord;

// The text-driven event screen: one record of the text database as a scrolling list of a header, the
// record's text with its placeholders filled in and one button per shown option. An option's script of words
// changes supplies, members, the condition, picks and flags, jumps to another record, hands its event state
// to the next encounter, or ends the screen with a scene's outcome. The screen is the instance from its start
// until it is destroyed.
struct EncounterScreen : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kOptionHandlers = 6;

    static inline EncounterScreen* Instance;

    SpriteUI::UIScrollList* list;
    OxlenEngine::GameObject* headerPrefab;
    OxlenEngine::GameObject* bodyPrefab;
    OxlenEngine::GameObject* optionPrefab;
    OxlenEngine::GameObject* footerPrefab;
    OxlenEngine::GameObject* moreIndicator;
    // Shown options plus 2, set when the list is built.
    int32_t expectedItems;
    int32_t recordIndex;
    TextRecord* record;
    // The words of the script being examined.
    ScriptingList<ScriptingString*>* tokens;
    // The event state; kind 0 is not rolled yet.
    int32_t eventKind;
    int32_t eventAmount;
    MemberRecord* eventMember;
    CategoryEntry* eventPick;
    // The scene the leave word loads; the default scene when empty.
    ScriptingString* leaveScene;

    static void InitializeStatics() { Instance = nullptr; }
    static EncounterScreen* get_Instance() { return Instance; }
    static void set_Instance(EncounterScreen* value) { Instance = value; }

    // Becomes the instance; an unused record, or the pending record with the pending event state taken over.
    void Start();
    // The instance cleared when it is this screen.
    void OnDestroy();
    // The footer once every item joined, the more-below indicator, the debug key.
    void Update();
    void BuildList();
    ScriptingString* ExpandText(ScriptingString* text);
    bool IsOptionShown(int32_t index);
    bool CanAfford(int32_t index);
    // Runs the option's script word by word; an unknown first word, or a command that cannot run, logs an
    // error and ends it, the commands before it having taken effect.
    void ChooseOption(int32_t index);
    template <int32_t Index> void Option() { ChooseOption(Index); }
    // Shows every record in order, three frames each.
    void CycleAllRecords();

private:
    using Iterator = script_runtime::ScriptIterator;
    Iterator CycleRoutine();
    void ShowRecord(int32_t index);
    void Split(int32_t index);
    // Drops words from the front until the first is the word; false when none is.
    bool DropUntil(std::string_view word);
    std::string Word(int32_t index);
    // Runs the command at the front; the number of words it took, or 0 to end the script.
    int32_t RunCommand();
    int32_t RunMember();
    int32_t RunSupplyChange();
    MemberRecord* EnsureEventMember();
};

void RegisterEncounterScreen(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
