// Base of the UI widgets: a count of real changes to what the widget shows or how it is laid
// out. A renderer keeps the count it last drew and repaints when it differs.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace zarvo::ui {

class Widget : public engine::Component {
  public:
    // Widgets with tracked properties add their counts to this one.
    virtual std::uint64_t changeVersion() const { return changes_; }

  protected:
    void MarkChanged() { ++changes_; }

  private:
    friend void SetEnabled(engine::Component& component, bool on);
    std::uint64_t changes_ = 0;
};

}  // namespace zarvo::ui
