// A 256 MiB body over loopback through the platform web request (the shell's connection delegate on the
// main run loop), beside libcurl's easy interface writing into a growing buffer.
#include "Classes/Networking/WebRequestBridgeInstallation.h"
#include "Runtime/platform_ios/web/PlatformWebRequest.h"

#include "Runtime/testsupport/platform_foundation/LoopbackHttpServer.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
constexpr size_t kBodySize = 256u << 20;
constexpr int kRounds = 5;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ThroughPlatformRequest(const std::string& url)
{
    const auto start = std::chrono::steady_clock::now();
    PlatformWebRequest request(url.c_str(), nullptr, -1, {}, nullptr);
    RunMainLoopUntil([&] { return request.IsDownloadDone(); }, std::chrono::milliseconds(120000));
    const double seconds = Seconds(start);
    if (request.GetDataSize() != kBodySize)
        std::printf("platform request received %llu bytes\n",
                    static_cast<unsigned long long>(request.GetDataSize()));
    return seconds;
}

size_t AppendToBuffer(char* bytes, size_t size, size_t count, void* buffer)
{
    auto& data = *static_cast<std::vector<uint8_t>*>(buffer);
    data.insert(data.end(), bytes, bytes + size * count);
    return size * count;
}

double ThroughEasyInterface(const std::string& url)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<uint8_t> data;
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendToBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &data);
    curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    const double seconds = Seconds(start);
    if (data.size() != kBodySize)
        std::printf("easy interface received %zu bytes\n", data.size());
    return seconds;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main()
{
    const std::string body(kBodySize, 'w');
    LoopbackHttpServer server([&](const HttpExchange&) { return HttpAnswer{200, "OK", {}, body}; });
    InstallWebRequestBridge();
    std::vector<double> platform;
    std::vector<double> easy;
    for (int round = 0; round < kRounds; ++round)
    {
        platform.push_back(ThroughPlatformRequest(server.Url("/big")));
        easy.push_back(ThroughEasyInterface(server.Url("/big")));
    }
    const double mib = static_cast<double>(kBodySize) / (1 << 20);
    const double platformRate = mib / Median(platform);
    const double easyRate = mib / Median(easy);
    std::printf("platform request: %.0f MiB/s, easy interface: %.0f MiB/s (median of %d), ratio %.2f\n",
                platformRate, easyRate, kRounds, platformRate / easyRate);
    UninstallWebRequestBridge();
    return 0;
}
