/*
 * Puts a link through three checks, each of which logs an error and returns, before the runner
 * gets the argument list.
 */
#include "platform/links/DesktopLinkOpener.h"

#include "platform/engine/Log.h"

namespace zarvo::links {

std::vector<std::string> DesktopLinkOpener::Arguments(const std::string& link) {
    return {"xdg-open", link};
}

void DesktopLinkOpener::Open(const std::string& link) {
    if (link.empty()) {
        engine::Log::Error("Open link: the link is empty");
        return;
    }
    if (link[0] == '-') {
        engine::Log::Error("Open link: refused a link that starts with '-': " + link);
        return;
    }
    // Comes last, so an empty or dashed link is reported as such even without a session.
    if (!process::HasDesktopSession()) {
        engine::Log::Error("Open link: no desktop session to open " + link + " in");
        return;
    }
    runner_.Start(Arguments(link), "Open link");
}

}  // namespace zarvo::links
