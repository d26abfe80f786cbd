#pragma once

#include "core/translate/EncodingCheck.h"

#include <atomic>
#include <thread>

// Runs checkSourceEncoding() on a thread of its own, so that the check reads
// the file while the extraction reads it too: with a second processor the
// check adds nothing to the time the extraction takes.
class BackgroundEncodingCheck
{
public:
    BackgroundEncodingCheck(const QString& path, LineEncoding encoding);
    ~BackgroundEncodingCheck(); // waits for the check
    BackgroundEncodingCheck(const BackgroundEncodingCheck&) = delete;
    BackgroundEncodingCheck& operator=(const BackgroundEncodingCheck&) = delete;

    bool isFinished() const { return m_finished.load(std::memory_order_acquire); }
    // Waits for the check where it is still running.
    const EncodingCheck& result();

private:
    EncodingCheck m_result;
    std::atomic<bool> m_finished{false};
    std::thread m_thread; // last, so that it starts with the rest in place
};
