#include "platform/engine/ComponentType.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace zarvo::engine {

std::uint32_t TypeNumber(const std::type_info& type) {
    // Asked once per component and once per target class: a lock is cheap enough here. The
    // type_index keys compare as the runtime compares classes (one class may have several
    // type_info objects; classes local to a file are told apart though their names match).
    static std::mutex lock;
    static std::unordered_map<std::type_index, std::uint32_t> numbers;
    std::lock_guard hold(lock);
    auto [it, added] = numbers.try_emplace(std::type_index(type), numbers.size() + 1);
    return it->second;
}

}  // namespace zarvo::engine
