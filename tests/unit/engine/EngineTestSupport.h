/*
 * Gives engine tests a component that appends its life-cycle calls to a list owned by the test, as
 * tag, colon and call name, so the order across several objects can be compared in one place.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace zarvo::test {

// Records life-cycle calls into a shared journal.
class Probe : public engine::Behaviour<Probe> {
  public:
    explicit Probe(std::vector<std::string>* journal = nullptr, std::string tag = "")
        : journal(journal), tag(std::move(tag)) {}
    std::vector<std::string>* journal;
    std::string tag;
    engine::Ref<engine::Object> target;
    int updates = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted instead of noted, so the journal does not grow with the number of frames.
    void Update() override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Remap(const engine::RefMap& map) override { map(target); }

  private:
    void Note(const char* what) {
        // Without a journal the component stays silent; a given one must outlive it.
        if (journal) journal->push_back(tag + ":" + what);
    }
};

}  // namespace zarvo::test
