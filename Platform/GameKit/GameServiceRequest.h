#pragma once
#include "Platform/GameKit/GKError.h"
#include "Platform/GameKit/GameServiceSettings.h"
#include "Platform/URLConnection/URLConnection.h"
#include "Platform/URLConnection/URLText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What came back for one request: the body of a 2xx answer, or the error the request ended with.
struct GameServiceReply
{
    std::vector<uint8_t> body;
    GKErrorPtr error;
};

// The layer's one serial background queue: every completion handler of GameKit runs on its thread, in the
// order the answers arrived. Any thread.
void RunOnGameKitQueue(std::function<void()> work);
// Blocks until every completion handler queued so far has run. The handlers call into the script runtime, so
// the layer's users wait for them before the runtime stops; replies are queued from the main run loop, so
// none is queued while the main thread waits here. Before the first handler was queued it returns at once,
// starting no queue thread (a stop that waits would otherwise start one for the process's exit to join).
void WaitForGameKitQueue();

// The request for a path of the service ("/v1/achievements"): a JSON body when one is given, the sign-in key
// as "Authorization: Bearer <key>" only where SecretMayTravelTo allows it.
URLRequest MakeGameServiceRequest(const GameServiceSettings& settings, const std::string& method,
                                  const std::string& path, const std::string& jsonBody);

// Sends a request with the settings in force, from any thread (the connection starts on the main run loop);
// the reply reaches `onReply` on the GameKit queue. Without an address, a failed connection, an answer
// outside 200..299 or a body over 16 MiB, the reply carries an error.
void SendGameServiceRequest(const std::string& method, const std::string& path, std::string jsonBody,
                            std::function<void(GameServiceReply)> onReply);

// The JSON text of a request body; texts that are not UTF-8 have their faulty bytes replaced, so that no
// identifier a caller passes can make the encoding fail.
std::string JsonText(const nlohmann::json& body);
