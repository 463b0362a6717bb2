#include "Scripts/CopyrightText.h"

#include "platform/engine/Engine.h"
#include "platform/engine/LocalTime.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

namespace zarvo {

std::string CopyrightText::Line(int year) {
    return "\xC2\xA9 " + std::to_string(year) + " Zarvo. All rights reserved";
}

void CopyrightText::Start() {
    auto* label = gameObject().GetComponent<ui::Text>();
    if (!label) return;
    // The engine's clock, not the system's: the date then follows the app's time everywhere.
    label->SetText(
        Line(engine::LocalCalendar(engine::CalendarNow(engine().clock())).tm_year + 1900));
}

}  // namespace zarvo
