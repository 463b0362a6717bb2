#include "services/BackendNewsFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace zarvo::services {
namespace {

std::string TextOr(const nlohmann::json& item, const char* name) {
    const auto member = item.find(name);
    return member != item.end() && member->is_string() ? member->get<std::string>() : std::string{};
}

}  // namespace

bool ReadNewsFile(const std::string& path, std::vector<BackendNewsItem>& news, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the news file " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto items = nlohmann::json::parse(text.str(), nullptr, false);
    if (!items.is_array()) {
        error = "the news file " + path + " is not a JSON array";
        return false;
    }
    std::vector<BackendNewsItem> read;
    for (const auto& item : items) {
        if (!item.is_object()) {
            error = "the news file " + path + " holds an item that is not an object";
            return false;
        }
        read.push_back({TextOr(item, "Title"), TextOr(item, "Body"), TextOr(item, "NewsId"),
                        TextOr(item, "Timestamp")});
    }
    news = std::move(read);
    return true;
}

}  // namespace zarvo::services
