/*
 * Ends each store client operation in the same script exception, through one helper that does not
 * return. It also registers StoreCallbackHolder, the script object that hands itself to the client
 * when constructed. That registration goes through the same helper, so constructing a holder from
 * script raises as well.
 */
#include "game/services/DesktopStoreClient.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "game/services/ServiceTexts.h"

#include <string>

namespace Morrowcart::DesktopStoreClient
{
namespace
{
// The noreturn attribute lets RemoteFileExists end without a return value; if this function could
// come back, that bool function would flow off its end, which is undefined behaviour.
[[noreturn]] void ClientMissing()
{
    const std::string message(ServiceTexts::kStoreClientMissing);
    script_runtime::RaiseCoreException("System", "InvalidOperationException", message.c_str());
}
} // namespace

void Initialise()
{
    ClientMissing();
}
// Raises before writing anything, so both references keep what the caller put in them.
void RemoteStorageQuota(int32_t&, int32_t&)
{
    ClientMissing();
}
bool RemoteFileExists(ScriptingString*)
{
    ClientMissing();
}
void FindLeaderboard(ScriptingString*)
{
    ClientMissing();
}
void IndicateAchievementProgress(ScriptingString*, int32_t, int32_t)
{
    ClientMissing();
}
void UnlockAchievement(ScriptingString*)
{
    ClientMissing();
}
void SetStat(ScriptingString*, int32_t)
{
    ClientMissing();
}
void ShowTextInput(ScriptingString*, int32_t, ScriptingString*)
{
    ClientMissing();
}
void RegisterCallback(ScriptingObject*)
{
    ClientMissing();
}
} // namespace Morrowcart::DesktopStoreClient

namespace Morrowcart
{
void StoreCallbackHolder::Construct()
{
    DesktopStoreClient::RegisterCallback(this);
}

void RegisterStoreCallbackHolder(script_runtime::ImageBuilder& image)
{
    using Holder = StoreCallbackHolder;
    image.Class<Holder, ScriptingObject>("", "StoreCallbackHolder")
        .Field<&Holder::target>("target")
        .Field<&Holder::first>("first")
        .Field<&Holder::second>("second")
        .Constructor<&Holder::Construct>()
        .Method<&Holder::get_Target>("get_Target")
        .Method<&Holder::set_Target>("set_Target")
        .Method<&Holder::get_First>("get_First")
        .Method<&Holder::set_First>("set_First")
        .Method<&Holder::get_Second>("get_Second")
        .Method<&Holder::set_Second>("set_Second");
}
} // namespace Morrowcart
