#include "platform/stop_signals.h"

#include <pthread.h>

#include <ctime>

namespace qm {

StopSignals::StopSignals() {
    sigemptyset(&stop_);
    sigaddset(&stop_, SIGINT);
    sigaddset(&stop_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_, &previous_);
}

StopSignals::~StopSignals() {
    // Signals still pending are dropped rather than delivered into the default action, which
    // would end the process after it has already shut down in order.
    while (take()) {
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

std::optional<int> StopSignals::take() {
    const timespec now{0, 0};
    const int signal = sigtimedwait(&stop_, nullptr, &now);
    if (signal < 0) return std::nullopt;
    return signal;
}

}  // namespace qm
