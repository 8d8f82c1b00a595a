#pragma once

#include <array>
#include <string_view>

#include "ui/FormDescription.h"
#include "ui/FormLayout.h"

// The program's three forms as the user sees them; both windows draw these.
namespace velmora::form {

// The controls the logic speaks of by name.
inline constexpr std::string_view kEFile = "EFile";
inline constexpr std::string_view kCBSource = "CBSource";
inline constexpr std::string_view kCBResult = "CBResult";
inline constexpr std::string_view kCBStrings = "CBStrings";
inline constexpr std::string_view kLStatus = "LStatus";

// The boxes take at most this many characters; their lists show this many items of this height.
inline constexpr int kMaxTextLength = 255;
inline constexpr int kVisibleItems = 8;
inline constexpr int kItemHeight = 13;
// A dropped name this many characters long, or longer, is passed over.
inline constexpr int kDroppedNameLimit = 255;

const Form& MainForm();
const Form& ErrorForm();
const Form& YesNoForm();

// The error dialog keeps its size for a detail that fits; a longer one (a long path, a
// character and its place) makes the detail and the dialog taller by this much, within
// the room the screen leaves, and the button moves down with them. In pixels at the dpi.
int ErrorDetailGrowth(int neededDetailHeight, int screenHeight, int dpi = kDesignDpi);

// The open-file dialog's filters, the first one chosen at the first use. No patterns: every file.
struct FileFilter {
    std::string_view name;
    std::span<const std::string_view> patterns;
};
extern const std::array<FileFilter, 4> kOpenFileFilters;

}  // namespace velmora::form
