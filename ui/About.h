#pragma once

#include <string_view>

// The program's own name and the maker's details shown on the main window.
namespace velmora::about {

inline constexpr char kApplicationTitle[] = "Velmora";
inline constexpr char kCredit[] = "Velmora, example.org";
inline constexpr char kHomePage[] = "https://www.example.org/velmora";
inline constexpr char kEmail[] = "velmora@example.org";

// The home page as the window shows it: without its scheme.
inline constexpr std::string_view kHomePageShown =
    std::string_view(kHomePage).substr(std::string_view("https://").size());

}  // namespace velmora::about
