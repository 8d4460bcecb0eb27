#pragma once
#include <cstdint>

// What the shell's connection delegate reports back to the engine, on the main thread. The first argument
// is the request handle the engine gave the delegate; a request that is no longer alive ignores the call.
// Byte counts are 64-bit.

// The answer's status is outside 200..299: the error text becomes "<status>: <phrase>" and the request
// is done (its body still arrives).
void WebRequestFailedWithStatus(void* request, int32_t status, const char* reasonPhrase);
// Headers arrived; the header text is null for an answer that is not HTTP.
void WebRequestReceivedResponse(void* request, int32_t status, uint64_t expectedLength,
                                const char* headerText);
void WebRequestReceivedData(void* request, uint64_t receivedLength, uint64_t expectedLength);
void WebRequestSentBodyData(void* request, uint64_t bytesWritten, uint64_t bytesExpected);
void WebRequestFailed(void* request, const char* errorDescription);
void WebRequestFinished(void* request);
