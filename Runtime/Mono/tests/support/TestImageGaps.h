#pragma once

// The images these tests load as "OxlenEngine.dll" define only the classes and methods the tests use; the
// script engine's start reports every other common class or method it looks up, and the first field read of a
// process the missing attribute class SerializePrivateVariables. A capture open meanwhile states them as
// expected.
template <typename Capture> void IgnoreTestImageGaps(Capture& capture)
{
    capture.Ignore("Unable to find type [OxlenEngine.dll]", "the test image defines only what the tests use");
    capture.Ignore("Unable to find method ", "the test image defines only what the tests use");
    capture.Ignore("Mono Class SerializePrivateVariables couldn't be found!",
                   "the test image defines only what the tests use");
}
