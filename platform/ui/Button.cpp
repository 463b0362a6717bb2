/*
 * Asks AcceptsInput() at each press, so onClick runs only while it holds.
 */
#include "platform/ui/Button.h"

namespace zarvo::ui {

void Button::Press() {
    if (!AcceptsInput()) return;
    onClick.Invoke();
}

}  // namespace zarvo::ui
