/*
 * A second thread wakes about once a second and aborts the process when the last Progress call is
 * older than the limit; one mutex guards the time, the report and the stop flag.
 */
#include "hang_watchdog.h"

#include <cstdio>
#include <cstdlib>

// m_thread is declared last, so the members Watch uses exist before it starts.
HangWatchdog::HangWatchdog(std::chrono::seconds limit)
    : m_limit(limit), m_last(std::chrono::steady_clock::now()), m_thread([this] { Watch(); })
{
}

HangWatchdog::~HangWatchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // Joining here ends Watch before those members are destroyed.
    m_thread.join();
}

void HangWatchdog::Progress(std::string report)
{
    std::lock_guard lock(m_mutex);
    m_last = std::chrono::steady_clock::now();
    m_report = std::move(report);
}

void HangWatchdog::Watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        m_wake.wait_for(lock, std::chrono::seconds(1));
        if (!m_stop && std::chrono::steady_clock::now() - m_last > m_limit) {
            std::fprintf(stderr, "FAIL: the window stopped responding during an action.\n%s\n",
                         m_report.c_str());
            std::fflush(stderr);
            std::abort();
        }
    }
}
