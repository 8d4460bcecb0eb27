/*
 * Answers the platform service calls without any platform behind them: the whole save goes to a
 * local file, and slot saves, slot loads and entry requests end in onFailed. The work sits in free
 * functions, which the coroutine methods wrap, so other back ends can use the same answers. No
 * coroutine here waits for anything, so its callbacks run before its iterator ends. Nothing is
 * kept between calls; the only lasting state is the persistence store's.
 */
#include "game/services/StubPlatformService.h"

#include "Platform/Foundation/FileStorage.h"
#include "game/services/ServiceTexts.h"
#include "game/state/PersistenceStore.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"

#include <ctime>
#include <string>

namespace Morrowcart
{
namespace
{
} // namespace

// Calls onReady at once, as there is no service to wait for; a null callback is allowed.
StubPlatformService::Iterator StubPlatformService::Initialise(ActionCallback* onReady)
{
    if (onReady != nullptr)
        onReady->Invoke();
    // Makes the body a coroutine even though it never yields; the methods below end in co_return
    // for the same reason.
    co_return;
}

ScriptingString* CurrentPlatformName()
{
    // Only the iPhone value has a name here; every other value becomes its decimal number, so a
    // platform value of 11 gives "11".
    const OxlenEngine::RuntimePlatform platform = OxlenEngine::Application::get_platform();
    if (platform == OxlenEngine::RuntimePlatform::IPhonePlayer)
        return NewString("IPhonePlayer");
    return NewString(std::to_string(static_cast<int32_t>(platform)));
}

ScriptingString* CurrentTimestampText()
{
    return NewString(FormatHeaderDate(std::time(nullptr)));
}

// Exactly one of the two callbacks is called, depending on what WriteSaveFile returns.
void SaveAllToLocalFile(ScriptingString* text, ActionCallback* onSaved, TextCallback* onFailed)
{
    if (PersistenceStore::WriteSaveFile(Utf8(text)))
        Call(onSaved);
    else
        Call(onFailed,
             NewString(std::string(ServiceTexts::kStubSaveFailed) + PersistenceStore::GetFilePath(true)));
}

void LoadAllFromLocalFile(TextCallback* onLoaded, TextCallback* onFailed)
{
    PersistenceStore::Load();
    PersistenceStore::SelectNewestFile();
    // Asked for only after SelectNewestFile, so that the path names the file chosen by that step
    // and not an earlier choice.
    const std::string path = PersistenceStore::GetFilePath(false);
    std::string contents;
    std::string error;
    // A successful read goes to onLoaded whatever the contents, empty text included. A missing
    // file gets the fixed text alone, while any other result adds the path.
    switch (ReadStoredFile(path, contents, error))
    {
    case StoredFileRead::kRead:
        Call(onLoaded, NewString(contents));
        break;
    case StoredFileRead::kMissing:
        Call(onFailed, NewString(ServiceTexts::kStubLoadFailed));
        break;
    default:
        Call(onFailed, NewString(std::string(ServiceTexts::kStubReadFailed) + path));
        break;
    }
}

ScriptingString* StubPlatformService::GetPlatformName()
{
    return CurrentPlatformName();
}

ScriptingString* StubPlatformService::GetTimestampText()
{
    return CurrentTimestampText();
}

StubPlatformService::Iterator StubPlatformService::SaveAll(ScriptingString* text, ActionCallback* onSaved,
                                                           TextCallback* onFailed)
{
    LogLine(ServiceTexts::kStubSaveLog);
    SaveAllToLocalFile(text, onSaved, onFailed);
    co_return;
}

StubPlatformService::Iterator StubPlatformService::LoadAll(TextCallback* onLoaded, TextCallback* onFailed)
{
    LoadAllFromLocalFile(onLoaded, onFailed);
    co_return;
}

// The text, the slot and onSaved are ignored: a slot save always ends in onFailed.
StubPlatformService::Iterator StubPlatformService::SaveSlot(ScriptingString*, int32_t, ActionCallback*,
                                                            TextCallback* onFailed)
{
    LogLine(ServiceTexts::kStubSlotSaveLog);
    Call(onFailed, NewString(ServiceTexts::kStubSlotSaveFailed));
    co_return;
}

// Fails with the same text that LoadAll gives for a missing file.
StubPlatformService::Iterator StubPlatformService::LoadSlot(int32_t, TextCallback*, TextCallback* onFailed)
{
    Call(onFailed, NewString(ServiceTexts::kStubLoadFailed));
    co_return;
}

// Calls neither callback, so a caller learns only from the end of the iterator that the report is
// over.
StubPlatformService::Iterator StubPlatformService::ReportScore(ScriptingString*, int32_t,
                                                               ScoreResultCallback*, TextCallback*)
{
    co_return;
}

StubPlatformService::Iterator StubPlatformService::RequestEntries(ScriptingString*, ScriptingObject*,
                                                                  ScriptingMulticastDelegate*,
                                                                  TextCallback* onFailed)
{
    Call(onFailed, NewString(ServiceTexts::kStubEntriesFailed));
    co_return;
}

ScriptingString* StubPlatformService::GetLabelText()
{
    return NewString(ServiceTexts::kLabelText);
}

ScriptingString* StubPlatformService::GetAlternateLabelText()
{
    // An empty string object, not null.
    return NewString("");
}

void RegisterStubPlatformService(script_runtime::ImageBuilder& image)
{
    auto builder = image.Class<StubPlatformService, OxlenEngine::MonoBehaviour>("", "StubPlatformService");
    RegisterPlatformServiceClass(builder);
}
} // namespace Morrowcart
