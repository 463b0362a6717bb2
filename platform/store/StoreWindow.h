// The small window the store stand-in shows over the screen while one of its flows runs.
// Frame loop only.
#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace zarvo::engine {
class Engine;
}

namespace zarvo::store {

class StoreWindow {
  public:
    StoreWindow(engine::Engine& engine, std::string parentName);
    ~StoreWindow();
    StoreWindow(const StoreWindow&) = delete;
    StoreWindow& operator=(const StoreWindow&) = delete;

    // Shows the window with this text, over whatever is shown; flows may overlap, and the
    // window stays until each has hidden it.
    void Show(const std::string& text);
    void Hide();
    bool shown() const;

  private:
    engine::Engine& engine_;
    std::string parentName_;
    engine::Ref<engine::Object> window_;
    int showing_ = 0;
};

}  // namespace zarvo::store
