#pragma once

class Object;
class WWW;

// Resumes the coroutine of the behaviour; runs once the request is done.
using WebRequestResumeCallback = void (*)(Object* behaviour, void* coroutine);
// Releases the coroutine when the wait ends, resumed or not.
using WebRequestWaitCleanup = void (*)(void* coroutine);

// Makes a coroutine wait for a request: a delayed call on the behaviour (instance ID 0 without one) checks
// after every update whether the request is done, then resumes the coroutine and removes itself. The wait
// holds a reference to the request until its call is removed.
void WaitForWebRequest(WWW* request, WebRequestResumeCallback resume, Object* behaviour, void* coroutine,
                       WebRequestWaitCleanup cleanup);

// Ends the coroutine's wait on the behaviour without resuming it: the wait's clean-up runs once and the
// request is let go. Nothing happens when the coroutine does not wait.
void CancelWebRequestWait(Object* behaviour, void* coroutine);
