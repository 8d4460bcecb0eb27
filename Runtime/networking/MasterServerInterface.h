#pragma once
#include "Platform/RakNet/LightweightDatabaseClient.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/networking/HostList.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/managers/GameManager.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class NetworkManager;

// The master server's client (managers-table slot 14): a running server registers itself as a row of the
// table named by its game type and keeps it current over the network manager's peer; host list queries
// travel over a peer of its own, started on demand and shut down after 20 idle seconds. The player loop runs
// its Update in the network step and its Shutdown at the player's quit. Stored form: the base only.
class MasterServerInterface : public GlobalGameManager
{
    OXLEN_CLASS(MasterServerInterface, GlobalGameManager)

public:
    // Wall-clock seconds (the registration, update and query times).
    using SecondsClock = double (*)();
    static constexpr uint16_t kMasterServerPort = 23466;

    MasterServerInterface(MemoryLabel label, ObjectCreationMode mode);
    ~MasterServerInterface() override;

    void CleanupBeforeDestroy() override;
    // Shuts the own peer down (100 ms) and puts every setting and state back.
    void Shutdown() override;
    void Update() override;

    OXLEN_DECLARE_TRANSFER

    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    // Removes the row (when the network manager's peer reaches the master server) and forgets the
    // registration; the network manager's Disconnect calls it.
    void UnregisterHost();
    void SendHostUpdate();
    void QueryHostList(const std::string& gameType);
    // One packet from the master server, on either peer.
    void HandleMasterServerMessage(const RakNet::Packet& packet);
    // Shuts the own peer down and detaches the query client (the network manager's Disconnect).
    void ShutDownQueryPeer();

    const std::vector<HostData>& GetHostList() const { return m_HostList; }
    int32_t GetRowID() const { return m_RowID; }
    bool IsRegistered() const { return m_Registered; }
    const RakNet::SystemAddress& GetMasterServerAddress() const { return m_MasterServerAddress; }
    RakNet::RakPeerInterface& GetPeer() { return *m_Peer; }

    // Settings no script reaches: the master server's address (0: the default host is resolved), the host
    // name resolved then, whether the server counts itself as a player, the seconds between host updates.
    void SetMasterServerAddress(const RakNet::SystemAddress& address) { m_MasterServerAddress = address; }
    void SetDefaultHost(const std::string& host) { m_DefaultHost = host; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    void SetUpdateInterval(int32_t seconds) { m_UpdateInterval = seconds; }
    void SetClock(SecondsClock wallClock);

private:
    bool ResolveMasterServerAddress();
    void StartQueryConnection();
    bool EnsureHostConnection();
    void ConnectHostToMasterServer();
    bool BuildHostRow();
    void SendRow(bool withRowID);
    void ReadHostList(const RakNet::Packet& packet);
    void Redirect(const RakNet::Packet& packet);
    void LogServerMessage(const RakNet::Packet& packet);
    double Now() const { return m_WallClock(); }

    RakNet::RakPeerInterface* m_Peer = nullptr;
    RakNet::LightweightDatabaseClient m_QueryClient;
    RakNet::LightweightDatabaseClient m_RegistrationClient;
    bool m_PendingRegistration = false;
    bool m_PendingQuery = false;
    bool m_PendingUpdate = false;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    std::vector<HostData> m_HostList;
    int32_t m_RowID = -1;
    bool m_Registered = false;
    double m_LastUpdateTime = 0.0;
    RakNet::SystemAddress m_MasterServerAddress{0, kMasterServerPort};
    std::string m_DefaultHost = "127.0.0.1";
    RakNet::DatabaseHeader m_ProtocolHeader{2, 0, 0};
    int32_t m_UpdateInterval = 10;
    bool m_DedicatedServer = false;
    double m_LastQueryTime = 0.0;
    std::array<RakNet::CellUpdate, 8> m_HostRow;
    SecondsClock m_WallClock;
};

// The manager in slot 14, or null.
MasterServerInterface* FindMasterServerInterface();

void RegisterMasterServerInterfaceClass();
