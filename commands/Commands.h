#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "commands/Choices.h"
#include "engine/RecodeFile.h"

namespace velmora {

// "Пуск", "Все файлы" and "Все каталоги".
enum class CommandKind { kOneFile, kFolder, kTree };

// The texts of the window's three boxes.
struct BoxTexts {
    std::string_view source;
    std::string_view result;
    std::string_view lineMode;
};

// A command as a window's button gives it: the file field's path and the box texts.
// The batch commands ask for confirmation first; "Пуск" ends with "Готово" whatever
// happened, for any failure has been shown by then.
void RunWindowCommand(RecodeContext& context, CommandKind kind, const std::string& path, const BoxTexts& boxes);

// One command over several paths with the choices already read, stopping at the first
// path that fails unless the context keeps going; one backup question for them all,
// unless answered beforehand.
// A one-file command that recoded every path ends with "Готово". True when none failed.
bool RunCommandOverPaths(RecodeContext& context, CommandKind kind, std::span<const std::string> paths,
                         const Choices& choices, std::optional<bool> backupAnswer);

}  // namespace velmora
