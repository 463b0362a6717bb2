/*
 * Passes the icon to its image on Refresh, if there is one.
 */
#include "platform/ui/kit/IconButton.h"

#include "platform/ui/Image.h"

namespace zarvo::ui::kit {

void IconButton::Refresh() {
    if (auto* image = iconImage.get()) image->SetSprite(Icon);
}

}  // namespace zarvo::ui::kit
