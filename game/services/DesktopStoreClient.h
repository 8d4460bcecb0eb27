#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

// The script-side wrapper of the desktop store's client library, as the desktop store back end calls it. The
// client is not part of this platform: every call raises System.InvalidOperationException with the client's
// fixed message.
namespace Morrowcart::DesktopStoreClient
{
void Initialise();
// The remote storage's total and available bytes.
void RemoteStorageQuota(int32_t& total, int32_t& available);
bool RemoteFileExists(ScriptingString* fileName);
void FindLeaderboard(ScriptingString* board);
void IndicateAchievementProgress(ScriptingString* name, int32_t current, int32_t target);
void UnlockAchievement(ScriptingString* name);
void SetStat(ScriptingString* name, int32_t value);
void ShowTextInput(ScriptingString* prompt, int32_t maxCharacters, ScriptingString* text);
void RegisterCallback(ScriptingObject* holder);
} // namespace Morrowcart::DesktopStoreClient

namespace Morrowcart
{
// A store callback: an object and two integers, registered with the store client when constructed.
struct StoreCallbackHolder : ScriptingObject
{
    ScriptingObject* target;
    int32_t first;
    int32_t second;

    void Construct();
    ScriptingObject* get_Target() { return target; }
    void set_Target(ScriptingObject* value) { target = value; }
    int32_t get_First() { return first; }
    void set_First(int32_t value) { first = value; }
    int32_t get_Second() { return second; }
    void set_Second(int32_t value) { second = value; }
};

void RegisterStoreCallbackHolder(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
