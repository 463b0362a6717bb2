/*
 * Holds the one settings object, built with its defaults on first use.
 */
#include "platform/config/Settings.h"

namespace zarvo::config {

Settings& Current() {
    static Settings settings;
    return settings;
}

}  // namespace zarvo::config
