#include "Scripts/Managers/SocialManager.h"

#include "platform/engine/Engine.h"
#include "platform/links/LinkOpener.h"

namespace zarvo {

void SocialManager::OpenLink(const std::string& link) {
    if (links::LinkOpener* opener = engine().facilities().links) opener->Open(link);
}

}  // namespace zarvo
