#pragma once
#include "Platform/Foundation/InfoPlist.h"

#include <optional>
#include <string>

// Where the game service is and the player's sign-in key, text keys of the bundle's "Info.plist":
// "OxlenGameServiceAddress" (scheme, host and port, e.g. "https://games.example:8443") and
// "OxlenGameServicePlayerKey". Both empty by default: without an address GameKit is not loadable.
struct GameServiceSettings
{
    std::string address;
    // A secret: it goes only into the "Authorization" header of requests it may travel with
    // (SecretMayTravelTo, Platform/URLConnection/URLText.h), and nothing logs it or writes it anywhere.
    std::string playerKey;
    // Seconds without a byte sent or received after which a request fails.
    double timeoutInterval = 30.0;
};

GameServiceSettings GameServiceSettingsFromInfoDictionary(const PlistDictionary& info);

// The settings in force: those given to ConfigureGameService, else those of the main bundle's "Info.plist",
// read on first use. Any thread.
GameServiceSettings CurrentGameServiceSettings();
// Replaces the settings in force (the application at start, tests); none goes back to the bundle's.
void ConfigureGameService(std::optional<GameServiceSettings> settings);
