#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace platform::report {

// The writing thread of an export stream: jobs handed over by the report's thread are done in
// order on a thread of the stream's, at most `capacity` of them waiting, so the writing keeps
// a few pages behind the layout. The first job that throws is the failure: it is kept, the
// jobs after it are dropped undone, and throwFailure() throws it on the caller's thread. A job
// is destroyed on the writing thread before it counts as done.
//
// What `work` uses belongs to the writing thread while the thread runs; the caller may touch
// it again after stop().
template<typename Job> class WritingThread
{
public:
    WritingThread(std::size_t capacity, std::function<void(Job &)> work)
        : m_capacity(capacity)
        , m_work(std::move(work))
    {
    }
    ~WritingThread() { stop(true); }
    WritingThread(const WritingThread &) = delete;
    WritingThread &operator=(const WritingThread &) = delete;

    // Queues `job` once there is room, the thread started at the first. `waitForIt`: returns
    // only when the job is done.
    void hand(Job &&job, bool waitForIt = false)
    {
        if (!m_thread.joinable()) {
            m_stopping = false;
            m_thread = std::thread([this] { run(); });
        }
        unsigned long long number = 0;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_waiting.size() < m_capacity; });
            m_waiting.push_back(std::move(job));
            number = ++m_handed;
        }
        m_changed.notify_all();
        if (waitForIt) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this, number] { return m_done >= number; });
        }
    }

    // `discard`: the thread ends after the job it is on and the jobs waiting are dropped; else
    // it ends once every job handed over is done. A later hand() starts a new thread.
    void stop(bool discard)
    {
        if (!m_thread.joinable())
            return;
        std::deque<Job> dropped;
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
            if (discard) {
                dropped.swap(m_waiting);
                m_done += dropped.size();
            }
        }
        m_changed.notify_all();
        m_thread.join();
    }

    void throwFailure()
    {
        std::exception_ptr f;
        {
            const std::lock_guard lock(m_mutex);
            f = m_failure;
        }
        if (f)
            std::rethrow_exception(f);
    }

private:
    void run()
    {
        for (;;) {
            std::optional<Job> job;
            bool failed = false;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
                if (m_waiting.empty())
                    return;
                job.emplace(std::move(m_waiting.front()));
                m_waiting.pop_front();
                failed = bool(m_failure);
            }
            m_changed.notify_all();
            if (!failed) {
                try {
                    m_work(*job);
                } catch (...) {
                    const std::lock_guard lock(m_mutex);
                    m_failure = std::current_exception();
                }
            }
            job.reset(); // before it counts as done
            {
                const std::lock_guard lock(m_mutex);
                ++m_done;
            }
            m_changed.notify_all();
        }
    }

    const std::size_t m_capacity;
    const std::function<void(Job &)> m_work;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_waiting;
    unsigned long long m_handed = 0; // jobs handed over, and jobs done with (or dropped)
    unsigned long long m_done = 0;
    bool m_stopping = false;
    std::exception_ptr m_failure;
};

} // namespace platform::report
