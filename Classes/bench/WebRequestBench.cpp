// A 256 MiB body over loopback through the platform web request (the shell's connection delegate on the
// main run loop), beside libcurl's easy interface writing into a growing buffer.
#include "Classes/Networking/WebRequestBridgeInstallation.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/platform_ios/web/PlatformWebRequest.h"

#include "Runtime/testsupport/platform_foundation/LoopbackHttpServer.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
// 256 x 1,048,576 = 268,435,456 bytes, which still fits the 32-bit unsigned type the shift is done
// in.
constexpr size_t kBodySize = 256u << 20;
constexpr int kRounds = 5;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times one download from building the request to its completion. The delegate runs on the main
// run loop, so this thread has to turn that loop while it waits, for at most 120 seconds.
double ThroughPlatformRequest(const std::string& url)
{
    const auto start = std::chrono::steady_clock::now();
    PlatformWebRequest request(url.c_str(), nullptr, -1, {}, nullptr);
    RunMainLoopUntil([&] { return request.IsDownloadDone(); }, std::chrono::milliseconds(120000));
    const double seconds = Seconds(start);
    // Checked after the clock is read. A body of the wrong size is only printed, and its time
    // still goes into the figures.
    if (request.GetDataSize() != kBodySize)
        std::printf("platform request received %llu bytes\n",
                    static_cast<unsigned long long>(request.GetDataSize()));
    return seconds;
}

// libcurl's write callback, called once per received piece. It must return the number of bytes it
// was given, since any other count makes libcurl abort the transfer.
size_t AppendToBuffer(char* bytes, size_t size, size_t count, void* buffer)
{
    auto& data = *static_cast<std::vector<uint8_t>*>(buffer);
    data.insert(data.end(), bytes, bytes + size * count);
    return size * count;
}

// Times the same download with handle setup, cleanup and the buffer's regrowth included. The
// perform call blocks until the transfer ends, so no run loop is needed.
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

} // namespace

int main()
{
    // The server's handler captures the body by reference, so it is declared before the server and
    // outlives it.
    const std::string body(kBodySize, 'w');
    LoopbackHttpServer server([&](const HttpExchange&) { return HttpAnswer{200, "OK", {}, body}; });
    InstallWebRequestBridge();
    // Each round starts with the other side.
    const std::vector<std::vector<double>> times =
        bench_figures::Alternate(kRounds, {[&] { return ThroughPlatformRequest(server.Url("/big")); },
                                           [&] { return ThroughEasyInterface(server.Url("/big")); }});
    // Gives 256, so a median of 0.5 s comes out as 512 MiB/s.
    const double mib = static_cast<double>(kBodySize) / (1 << 20);
    const double platformRate = mib / bench_figures::SpreadOf(times[0]).median;
    const double easyRate = mib / bench_figures::SpreadOf(times[1]).median;
    // This ratio compares rates, while the figure below compares times. With 0.5 s against 0.25 s
    // it prints 0.50 here and 2 there.
    std::printf("platform request: %.0f MiB/s, easy interface: %.0f MiB/s (median of %d), ratio %.2f\n",
                platformRate, easyRate, kRounds, platformRate / easyRate);
    // No target is set; the ratio of the times per body is printed as a figure.
    bench_figures::PrintUntargetedFigure("platform request / easy interface (time)",
                                         bench_figures::RatioOfMedians(times[0], times[1]), "x");
    UninstallWebRequestBridge();
    return 0;
}
