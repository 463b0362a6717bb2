#include "platform/prefs/Preferences.h"

namespace zarvo::prefs {
namespace {
LocalPreferences* g_installed = nullptr;
}

LocalPreferences& Current() {
    static LocalPreferences memoryOnly("");
    return g_installed ? *g_installed : memoryOnly;
}

void Install(LocalPreferences* store) {
    g_installed = store;
}

}  // namespace zarvo::prefs
