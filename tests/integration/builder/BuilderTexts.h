// What the builder tells the user when a step fails, word for word.
#pragma once

namespace zarvo::test::texts {

inline constexpr const char* kNotChecked = "Couldn't check your keywords. Please try again later.";
inline constexpr const char* kNotAllowed =
    "Your input contains a word that is not allowed. Please try again.";
inline constexpr const char* kNotWritten = "Couldn't write content. Please try again later.";
inline constexpr const char* kWatch =
    "Couldn't make presentation for your chosen keywords. Try again or choose other keywords!";
inline constexpr const char* kNoPicture =
    "Couldn't generate image using AI. Please try again later.";

}  // namespace zarvo::test::texts
