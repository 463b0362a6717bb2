/*
 * Takes a request through a fixed sequence: fault switch, target lookup, recording, delay, hold,
 * the service's answer, truncation. Faults can change while requests run, through the switch or
 * through faults(), so Handle works on its own copy. Switch requests and requests without a target
 * return before Record and are not counted.
 */
#include "services/StandInShell.h"

#include <chrono>

namespace zarvo::services {
namespace {

constexpr std::string_view kFaultSwitchPath = "/_faults";

Answer Dropped() {
    Answer answer;
    answer.delivery = Delivery::Dropped;
    return answer;
}

// The switch is no part of the real services, so it answers in plain text.
Answer SwitchAnswer(int status, std::string text = {}) {
    return MakeAnswer(status, text.empty() ? "" : "text/plain", std::move(text));
}

}  // namespace

StandInShell::StandInShell(StandInService& service, KnownTarget known, ParseItems parse)
    : service_(service),
      known_(known),
      parse_(parse),
      faults_(known),
      host_([this](const Incoming& in) { return Handle(in); }) {}

StandInShell::~StandInShell() {
    Stop();
}

bool StandInShell::Start(int port) {
    return host_.Start(port);
}

void StandInShell::Stop() {
    // The waits must end before the host joins its threads. In the other order the join would wait
    // on a request still held by a noReply fault.
    faults_.Stop();
    host_.Stop();
}

Answer StandInShell::Handle(const Incoming& in) {
    // The added slash keeps a path such as /_faultsx out of the switch.
    if (in.path == kFaultSwitchPath || in.path.starts_with(std::string(kFaultSwitchPath) + "/"))
        return HandleFaultSwitch(in);
    const std::string target = service_.TargetOf(in);
    if (target.empty()) return service_.Unknown(in);

    Fault fault = faults_.Record(target, in);
    if (fault.delayMs > 0 && !faults_.WaitOut(std::chrono::milliseconds(fault.delayMs)))
        return Dropped();
    if (fault.noReply) {
        const auto current = faults_.HoldWhileNoReply(target);
        if (!current) return Dropped();
        // The fault may have been replaced during the hold, so the answer follows the current one.
        // Its delay is not waited out, since that step has passed.
        fault = *current;
    }
    Answer answer = service_.Serve(target, in, fault);
    if (fault.truncate) answer.delivery = Delivery::Truncated;
    return answer;
}

Answer StandInShell::HandleFaultSwitch(const Incoming& in) {
    if (in.path == kFaultSwitchPath) {
        if (in.method != "DELETE") return SwitchAnswer(405, "DELETE clears every fault");
        faults_.Clear({});
        return SwitchAnswer(204);
    }
    const auto target = in.path.substr(kFaultSwitchPath.size() + 1);
    if (!known_(target)) return SwitchAnswer(404, "No fault can be set for: " + target);
    if (in.method == "DELETE") {
        faults_.Clear(target);
        return SwitchAnswer(204);
    }
    if (in.method != "POST") return SwitchAnswer(405, "POST sets a fault, DELETE clears it");
    Fault fault;
    // Parsed into a local first, so a rejected body leaves the target's present fault in force.
    if (!parse_(target, in.body, fault))
        return SwitchAnswer(400, "Not a fault for " + target + ": " + in.body);
    faults_.Set(target, std::move(fault));
    return SwitchAnswer(204);
}

}  // namespace zarvo::services
