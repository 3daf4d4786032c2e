/*
 * Sends the actors' beeps through an atomically replaceable function; setting null brings the
 * system beep back.
 */
#include "kestrin/Beep.h"

#include <atomic>

namespace {
void SystemBeep(UINT type) { MessageBeep(type); }
std::atomic<BeepFunction> beepFunction{&SystemBeep};
}  // namespace

void ActorBeep(UINT type) { beepFunction.load()(type); }

BeepFunction SetActorBeep(BeepFunction beep) { return beepFunction.exchange(beep ? beep : &SystemBeep); }
