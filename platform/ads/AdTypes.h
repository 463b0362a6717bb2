// Values the advertising SDK hands to its callers.
#pragma once

#include <cstdint>
#include <string>

namespace zarvo::ads {

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return "Code " + std::to_string(code) + ": " + message; }
};

struct AdValue {
    std::int64_t Value = 0;  // micros of the currency
    std::string CurrencyCode;
};

struct ResponseInfo {
    std::string responseId;
    std::string adapter;
    std::string ToString() const {
        return "{ResponseId: " + responseId + ", Adapter: " + adapter + "}";
    }
};

struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom, Center };

struct AdRequest {};

}  // namespace zarvo::ads
