/*
 * Runs a snapshot of the calls, so handlers may change the list meanwhile.
 */
#include "engine/HandlerList.h"

namespace engine {

void HandlerList::Invoke() const {
    const std::vector<Call> snapshot = _calls;
    for (const Call& call : snapshot) {
        if (call.Receiver) {
            call.Run();
        }
    }
}

}  // namespace engine
