#pragma once

class Texture2D;

// The textures read on the loading thread wait here for their upload on the main thread. The loading thread
// queues; the main thread drains and forgets destroyed textures. One mutex guards the queue.

// Appends the texture under the mutex, then sleeps 1 ms so that the main thread gets to the queue.
void QueueTextureUpload(Texture2D& texture);
// Uploads (not forced) every queued texture that still exists and has pixel data. A batch of at most
// 524288 bytes of pixel data is uploaded with the mutex released; a larger one holds it, so that the
// loading thread queues nothing more until the batch is done.
void ProcessQueuedTextureUploads();
// Replaces the texture's queue entries by null.
void ForgetQueuedTextureUploads(const Texture2D& texture);
