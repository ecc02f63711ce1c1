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
        return Failure{error.Message(), std::nullopt};
    } catch (const feeder::FeederError &error) {
        return Failure{feeder::FaultMessage(error), error.Place()};
    } catch (const std::exception &error) {
        // Not the feeder's fault, but no result either: say what happened.
        return Failure{std::string("internal error: ") + error.what(), std::nullopt};
    }
    return std::nullopt;
}

}  // namespace vantrel::feeder_window
