#pragma once

// The program's own name and the maker's details shown on the main window.
namespace velmora::about {

inline constexpr char kApplicationTitle[] = "Velmora";
inline constexpr char kCredit[] = "Velmora, example.org";
inline constexpr char kHomePage[] = "https://www.example.org/velmora";
inline constexpr char kEmail[] = "velmora@example.org";

}  // namespace velmora::about
