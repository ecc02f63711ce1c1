#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Ends the process with a report when the storm stops making progress (a
// hang, a nested event loop that never returns): if Progress is not called
// for `limit`, the last report given is written to stderr and the process
// aborts, so that the run fails with the replay instructions instead of
// timing out silently.
class HangWatchdog {
public:
    explicit HangWatchdog(std::chrono::seconds limit);
    ~HangWatchdog();
    HangWatchdog(const HangWatchdog &) = delete;
    HangWatchdog &operator=(const HangWatchdog &) = delete;

    void Progress(std::string report);

private:
    void Watch();

    std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_last;
    std::string m_report;
    bool m_stop = false;
    std::thread m_thread;
};
