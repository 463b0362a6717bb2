/*
 * Appends links in call order, empty and repeated ones included, before any logging.
 */
#include "platform/links/RecordingLinkOpener.h"

#include "platform/engine/Log.h"

namespace zarvo::links {

void RecordingLinkOpener::Open(const std::string& link) {
    opened_.push_back(link);
    if (log_) engine::Log::Info("Open link: " + link);
}

}  // namespace zarvo::links
