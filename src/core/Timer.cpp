/*
 * Measures frame time as clock ticks since start_, less those gathered in excluded_. TakeFrameTime
 * reads the time once a frame and restarts both. BeginExcluded and EndExcluded bracket work
 * between two such calls.
 */
#include "core/Timer.h"

#include "core/Services.h"

#include <chrono>

namespace Core {

int64_t SteadyClock::Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Timer::Timer(Clock& clock) : clock_(clock) {
    ReadFrequency();
}

void Timer::ReadFrequency() {
    frequency_ = clock_.Frequency();
    if (frequency_ <= 0) {
        frequency_ = 1;
    }
    secondsPerCount_ = 1.0f / float(frequency_);
}

void Timer::RestartTimer() {
    start_ = clock_.Now();
    excluded_ = 0;
}

void Timer::ResetStart() {
    start_ = clock_.Now();
}

float Timer::Elapsed() {
    return float(clock_.Now() - excluded_ - start_) * secondsPerCount_;
}

// There is one pauseStart_, so pairs must not nest: an inner begin would replace the outer start.
void Timer::BeginExcluded() {
    pauseStart_ = clock_.Now();
}

void Timer::EndExcluded() {
    excluded_ += clock_.Now() - pauseStart_;
}

float Timer::TakeFrameTime() {
    float dt = Elapsed();
    if (dt >= 0.8f) {
        dt = 0.02f;
    }
    RestartTimer();
    if (dt < 0) {
        dt = 0;
    }
    return dt;
}

int64_t Timer::Milliseconds() {
    // Whole seconds first: ticks times 1000 would overflow after about 106 days of nanoseconds.
    const int64_t ticks = clock_.Now();
    // 1,500,000,000 ticks at 1,000,000,000 a second give 1000 + 500 = 1500 ms.
    return ticks / frequency_ * 1000 + ticks % frequency_ * 1000 / frequency_;
}

Timer* KernelTimer() {
    return services().frameTimer;
}

} // namespace Core
