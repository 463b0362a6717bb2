/*
 * Start turns the current time into local calendar fields and passes the full year to Line;
 * without a label it returns before reading the clock.
 */
#include "Scripts/CopyrightText.h"

#include <ctime>

#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

namespace zarvo {

std::string CopyrightText::Line(int year) {
    return "\xC2\xA9 " + std::to_string(year) + " Zarvo. All rights reserved";
}

void CopyrightText::Start() {
    auto* label = gameObject().GetComponent<ui::Text>();
    if (!label) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 125 gives 2025.
    label->SetText(Line(local.tm_year + 1900));
}

}  // namespace zarvo
