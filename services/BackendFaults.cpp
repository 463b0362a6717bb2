#include "services/BackendFaults.h"

#include <algorithm>

namespace zarvo::services {

bool IsBackendCall(std::string_view call) {
    return std::find(kBackendCalls.begin(), kBackendCalls.end(), call) != kBackendCalls.end();
}

bool IsSessionCall(std::string_view call) {
    // Defined by exclusion: a name added to kBackendCalls needs a ticket unless it is listed here
    // too.
    return IsBackendCall(call) && call != "LoginWithEmailAddress" &&
           call != "RegisterPlayFabUser" && call != "SendAccountRecoveryEmail";
}

bool ParseBackendFaultItems(std::string_view call, std::string_view items, BackendFault& out) {
    return ParseTargetFaultItems(call, IsBackendCall, items, out);
}

bool ParseBackendFaultSpec(std::string_view spec, std::string& call, BackendFault& out) {
    return ParseTargetFaultSpec(spec, IsBackendCall, call, out);
}

}  // namespace zarvo::services
