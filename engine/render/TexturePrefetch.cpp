#include "engine/render/TexturePrefetch.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace eng {

TexturePrefetch::~TexturePrefetch() { cancel(); }

namespace {

// The cores this process may run on: a process held to a few cores of a large
// machine must not start a worker for every core there is.
unsigned usableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::thread::hardware_concurrency();
}

} // namespace

unsigned TexturePrefetch::maxWorkers() {
    const unsigned cores = usableCores();
    return std::clamp(std::max(cores, 1u) - 1, 2u, 3u);
}

std::list<TexturePrefetch::Job>::iterator TexturePrefetch::find(const std::string& key) {
    return std::find_if(m_jobs.begin(), m_jobs.end(), [&](const Job& job) { return job.key == key; });
}

void TexturePrefetch::add(const std::string& key, std::string bytes, const ImageDecoder& decoder) {
    std::unique_lock lock(m_mutex);
    if (find(key) != m_jobs.end()) return;
    m_jobs.push_back(Job{key, std::move(bytes), &decoder});
    // Workers leave once the queue is empty; the last one out leaves only
    // finished threads behind, which are joined before new ones start.
    if (m_active == 0) joinWorkers(lock);
    const size_t queued = static_cast<size_t>(
        std::count_if(m_jobs.begin(), m_jobs.end(), [](const Job& job) { return job.state == State::Queued; }));
    while (m_workers.size() < maxWorkers() && m_active < queued) {
        ++m_active;
        m_workers.emplace_back([this] { work(); });
    }
}

void TexturePrefetch::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        auto job = std::find_if(m_jobs.begin(), m_jobs.end(), [](const Job& j) { return j.state == State::Queued; });
        if (job == m_jobs.end()) break;
        job->state = State::Running;
        // Nothing else touches a Running job but to wait for it: list nodes
        // stay where they are while others are added or erased.
        const std::string bytes = std::move(job->bytes);
        const ImageDecoder* decoder = job->decoder;
        lock.unlock();
        Image image;
        const bool ok = decoder->decodeInBackground(bytes, image);
        lock.lock();
        job->ok = ok;
        job->image = std::move(image);
        job->state = State::Done;
        m_changed.notify_all();
    }
    --m_active;
    m_changed.notify_all();
}

void TexturePrefetch::joinWorkers(std::unique_lock<std::mutex>& lock) {
    std::vector<std::thread> workers = std::move(m_workers);
    m_workers.clear();
    lock.unlock();
    for (std::thread& worker : workers) worker.join();
    lock.lock();
}

TexturePrefetch::Take TexturePrefetch::take(const std::string& key, Image& out) {
    std::unique_lock lock(m_mutex);
    auto job = find(key);
    if (job == m_jobs.end()) return Take::NotQueued;
    if (job->state == State::Queued) {
        m_jobs.erase(job);
        return Take::NotQueued;
    }
    m_changed.wait(lock, [&] { return job->state == State::Done; });
    const bool ok = job->ok;
    if (ok) out = std::move(job->image);
    m_jobs.erase(job);
    return ok ? Take::Decoded : Take::Failed;
}

bool TexturePrefetch::isQueued(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_jobs.begin(), m_jobs.end(), [&](const Job& job) { return job.key == key; });
}

void TexturePrefetch::cancel() {
    std::unique_lock lock(m_mutex);
    m_jobs.remove_if([](const Job& job) { return job.state != State::Running; });
    m_changed.wait(lock, [&] { return m_active == 0; });
    m_jobs.clear();
    joinWorkers(lock);
}

size_t TexturePrefetch::size() const {
    std::lock_guard lock(m_mutex);
    return m_jobs.size();
}

} // namespace eng
