#pragma once

#include "platform/prefs/LocalPreferences.h"

namespace zarvo::prefs {

// The store of this process. Hosts and tests install theirs; until then an in-memory store
// that is never saved answers.
LocalPreferences& Current();
void Install(LocalPreferences* store);  // nullptr restores the in-memory one

}  // namespace zarvo::prefs
