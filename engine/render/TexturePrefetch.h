#pragma once

#include "engine/render/Image.h"

#include <condition_variable>
#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

/// Decodes image files on worker threads ahead of their use, so that the main
/// thread, when it comes to them, only makes the textures. A worker sees
/// nothing but the bytes it was handed and the decoder's thread-safe entry
/// (`ImageDecoder::decodeInBackground`); the file reads, the log, the renderer
/// and every engine object stay on the main thread. All members are called from
/// the main thread.
class TexturePrefetch final {
public:
    enum class Take { NotQueued, Decoded, Failed };

    TexturePrefetch() = default;
    /// Cancels (see `cancel`).
    ~TexturePrefetch();
    TexturePrefetch(const TexturePrefetch&) = delete;
    TexturePrefetch& operator=(const TexturePrefetch&) = delete;

    /// Queues the decode of `bytes` under `key`. The decoder must outlive the
    /// decode: `cancel` before it goes. A key already queued is kept as it is.
    void add(const std::string& key, std::string bytes, const ImageDecoder& decoder);
    /// The pixels decoded for `key`, taken out of the queue. Waits while a worker
    /// is on it; a decode no worker has started yet is dropped instead (the
    /// caller decodes it itself at no extra cost) and answers NotQueued.
    /// Failed: the bytes are no image the background decode takes, and the
    /// caller's own decode says why.
    Take take(const std::string& key, Image& out);
    bool isQueued(const std::string& key) const;
    /// Drops what is queued or decoded and waits for the decodes under way.
    void cancel();
    /// Jobs queued, under way or decoded and not yet taken.
    size_t size() const;

    /// Workers used at most: the cores this process may use but the main
    /// thread's, two at least (one would leave the main thread waiting on a
    /// machine of two cores), three at most.
    static unsigned maxWorkers();

private:
    enum class State { Queued, Running, Done };
    struct Job {
        std::string key;
        std::string bytes;
        const ImageDecoder* decoder;
        State state = State::Queued;
        bool ok = false;
        Image image;
    };

    void work();
    void joinWorkers(std::unique_lock<std::mutex>& lock);
    std::list<Job>::iterator find(const std::string& key);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::list<Job> m_jobs;  ///< in the order they were queued; a Running job stays put while decoded
    std::vector<std::thread> m_workers;
    unsigned m_active = 0;  ///< workers still in their loop
};

} // namespace eng
