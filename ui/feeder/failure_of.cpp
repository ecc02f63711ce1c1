/*
 * Runs an action and turns what it throws into a Failure. The handlers are tried in order, so the
 * std::exception one gets only what the two before it did not take, and those failures carry no
 * place.
 */
#include "failure_of.h"

#include <exception>

#include "fault_message.h"
#include "vantrel_error.h"

namespace vantrel::feeder_window {

std::optional<Failure> FailureOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const VantrelError &error) {
        return Failure{error.Message(), std::nullopt, error.Message()};
    } catch (const feeder::FeederError &error) {
        return Failure{feeder::FaultMessage(error), error.Place(), error.What()};
    } catch (const std::exception &error) {
        // Not the feeder's fault, but no result either: say what happened.
        std::string message = std::string("internal error: ") + error.what();
        return Failure{message, std::nullopt, message};
    }
    return std::nullopt;
}

}  // namespace vantrel::feeder_window
