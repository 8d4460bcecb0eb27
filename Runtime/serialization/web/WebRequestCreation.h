#pragma once
#include "Runtime/platform_ios/web/WebHeaderMap.h"

#include <cstdint>

class WWW;

// The engine version every request to an "http" URL announces in "X-Oxlen-Version".
inline constexpr const char* kWebRequestEngineVersion = "5.2.1p3";

// A started request holding one reference: a POST when the body has a positive length (-1 for none), else
// a GET. Only URLs whose first four characters are "http" carry the version header, over a caller's value.
WWW* CreateWebRequest(const char* url, const void* body, int32_t bodyLength, const WebHeaderMap& headers,
                      bool cacheStream, uint64_t versionHashLow, uint64_t versionHashHigh,
                      uint32_t expectedCrc);

// Makes CreateWebRequest the factory of the player layer's requests; removed by the uninstall.
void InstallWebRequestFactory();
void UninstallWebRequestFactory();
