#include "platform/render/EditedField.h"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/ThreadTable.h"
#include "platform/ui/InputField.h"
#include "platform/ui/WidgetKinds.h"

namespace zarvo::render {

const ui::InputField* AsInputField(const engine::Component& component, std::uint32_t kinds) {
    // A field is a control of none of the kinds the renderer draws.
    if (kinds != (ui::kWidget | ui::kSelectable)) return nullptr;
    using Known = std::pair<const std::type_info*, bool>;
    auto& known = engine::ThreadTable<struct FieldsTag, std::vector<Known>>();
    const std::type_info* type = &typeid(component);
    if (const auto at = std::ranges::find(known, type, &Known::first); at != known.end())
        return at->second ? static_cast<const ui::InputField*>(&component) : nullptr;
    const auto* field = dynamic_cast<const ui::InputField*>(&component);
    known.emplace_back(type, field != nullptr);
    return field;
}

bool ShowsEdit(const ui::InputField& field) {
    return field.focused() && field.AcceptsInput();
}

}  // namespace zarvo::render
