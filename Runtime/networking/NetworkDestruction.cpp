// The built-in call that destroys the game object of a network view on every peer; a server passes it on to
// the other players of the view's group.
#include "Runtime/networking/BuiltinRPCPayloads.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkView.h"
#include "Runtime/objects/gameobject/DestroyObject.h"

void NetworkManager::OnRPCNetworkDestroy(const RakNet::RPCParameters& call)
{
    const RakNet::BitStream arguments = CallArguments(call);
    RakNet::BitStream stream = CallArguments(call);
    NetworkViewID viewID;
    if (!ReadNetworkDestroyPayload(stream, viewID))
    {
        NetError(0, "The network destruction from %s is malformed; it is ignored.",
                 call.sender.ToString().c_str());
        return;
    }
    NetLogVerbose(0, "Network destroying view ID '%s'", viewID.ToString().c_str());
    // Any peer could otherwise destroy any object everywhere: only the view's owner, or this peer's server,
    // destroys it. A view unknown here is judged by its ID's owner.
    const bool fromServer = IsClient() && call.sender == (m_UseProxy ? m_ProxyAddress : m_ServerAddress);
    NetworkView* view = FindView(viewID);
    const bool fromOwner =
        view != nullptr ? view->GetOwnerAddress() == call.sender
                        : IsServer() && GetPlayerIndexFromAddress(call.sender) != -1 &&
                              m_ViewIDAllocator.FindOwner(viewID) == GetPlayerIndexFromAddress(call.sender);
    if (!fromServer && !fromOwner)
    {
        NetError(0,
                 "Network.Destroy of view '%s' from %s, which neither owns the view nor is the server, was "
                 "refused.",
                 viewID.ToString().c_str(), call.sender.ToString().c_str());
        return;
    }
    int32_t group = 0;
    if (view != nullptr)
    {
        group = view->GetGroup();
        DestroyObjectImmediate(view->GetGameObject(), false);
    }
    else
        NetError(
            0, "Couldn't perform remote Network.Destroy because the network view '%s' could not be located.",
            viewID.ToString().c_str());
    if (IsServer())
        SendRPC(kRPCNetworkDestroy, arguments, RakNet::HIGH_PRIORITY, call.sender, nullptr, group);
}
