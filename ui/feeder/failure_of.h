#pragma once

#include <functional>
#include <optional>
#include <string>

#include "feeder_error.h"

namespace vantrel::feeder_window {

// What went wrong in one action of the feeder window: the message as the
// window shows it, and, for a fault of the engine, where it lies.
struct Failure {
    std::string message;
    std::optional<feeder::FaultPlace> place;
    std::string what;  // for a fault of the engine, the sentence without its place; else the message
};

// The feeder window's one error guard: runs `action` and says how it
// failed, or nothing when it did not. Every action of the window that can
// fail (a check, a recommendation, a file opened, saved, exported or
// printed, a paste) goes through here, so every failure is said the same
// way:
//   VantrelError        -> its message        ("Could not save /a/b.json: ...")
//   feeder::FeederError -> place and sentence ("sections[1].size: ...", the place and the
//                          sentence kept, for the window to say it in its own words: FaultText)
//   any other exception -> "internal error: " and what it says
std::optional<Failure> FailureOf(const std::function<void()> &action);

}  // namespace vantrel::feeder_window
