/*
 * Holds the Russian wording shown to the user as compile-time views of string literals, which live
 * as long as the program. Complete sentences stand beside fragments that bring their own spaces,
 * quotes and punctuation, so that a message comes from plain joining, as ProcessingStatus does
 * with kStatusProcessing and a path. A change at the edge of a fragment therefore shows in the
 * joined message, and the pieces of one message have to be changed together.
 */
#pragma once

#include <string_view>

// Every text the engine and the batch runs show to the user, word for word.
namespace velmora::texts {

inline constexpr std::string_view kErrorCaption = "Произошла ошибка";
inline constexpr std::string_view kQuestionCaption = "Вопрос";

// Broad kinds of failure, with no path or number in them; the details further down tell which step
// failed.
inline constexpr std::string_view kBadInput = "Введена неверная информация";
inline constexpr std::string_view kIoError = "Ошибка ввода/вывода";
inline constexpr std::string_view kLogicError = "Логическая ошибка";

inline constexpr std::string_view kStatusProcessing = "Обработка файла ";
inline constexpr std::string_view kStatusDone = "Готово";
// Joins with kStatusFoldersDone around two counts: "Обработано файлов: 12, папок: 3". The comma
// belongs to the second piece, so the first also reads well alone.
inline constexpr std::string_view kStatusFilesDone = "Обработано файлов: ";
inline constexpr std::string_view kStatusFoldersDone = ", папок: ";
// Ends in a space because it is a full sentence that another text can follow directly.
inline constexpr std::string_view kStatusStopped = "Остановлено. ";

// Two bare CR characters, not LF, part the question from the note about the name, so whatever
// displays the text receives CR as its line break.
inline constexpr std::string_view kBackupQuestion =
    "Сохранить копию исходного файла?\r\rКопия будет иметь имя с расширением .BAK";

// Tells the user that line breaks are left alone from this point on while characters are still
// recoded, so it is a warning and not the end of the job.
inline constexpr std::string_view kLineFormatWarning =
    "Ошибка формата строк исходного файла, далее будут перекодироваться только символы";

// Details of the single-file job; a trailing space marks where the path follows.
inline constexpr std::string_view kNoFileName = "Сначала нужно указать имя файла для перекодировки";
inline constexpr std::string_view kUnicodeLineMode =
    "При преобразовании строк, кодировке UNICODE соответствует тип Windows";
// Ends in a space for the path, while kCannotOpenTemp is complete and names no file.
inline constexpr std::string_view kCannotOpen = "Не получается открыть ";
inline constexpr std::string_view kCannotOpenTemp = "Не получается открыть временный файл";
inline constexpr std::string_view kCannotWriteMark = "Не получается произвести запись во временный файл";
inline constexpr std::string_view kCannotRead = "Не получается прочитать из ";
// Complete as it stands, unlike kCannotWriteCharacter, which ends in a space and needs a path
// after it.
inline constexpr std::string_view kCannotWriteLineBreak = "Не получается записать во временный файл";
inline constexpr std::string_view kCannotWriteCharacter = "Не получается записать в ";
inline constexpr std::string_view kCannotClose = "Не получается закрыть исходный или временный файлы";
inline constexpr std::string_view kCannotDeleteOldBackup = "Не получается удалить старую копию ";
// The path goes between this and kCannotRenameToBackupTail, whose leading space keeps the two
// words apart.
inline constexpr std::string_view kCannotRenameToBackup = "Не получается переименовать ";
inline constexpr std::string_view kCannotRenameToBackupTail = " в .bak";
// Opens a bracket that kCannotDeleteSourceTail closes after the path; neither piece is right
// without the other.
inline constexpr std::string_view kCannotDeleteSource = "Не получается удалить старую копию исходного файла (";
inline constexpr std::string_view kCannotDeleteSourceTail = ")";
inline constexpr std::string_view kCannotRenameTemp = "Не получается переименовать временный файл в ";
inline constexpr std::string_view kOwnTempFile = "Это временный файл программы, его нельзя перекодировать: ";
inline constexpr std::string_view kNotRegularFile = "Это не обычный файл, его нельзя перекодировать: ";
inline constexpr std::string_view kCannotSyncFolder = "Не получается сохранить на диске изменения в папке ";

// Details of a file whose source was to be detected.
inline constexpr std::string_view kUnsureSourceHead = "Кодировка файла ";
// The quotes open in one piece and close in the next. With a path and two names the four pieces
// read "Кодировка файла a.txt не определена уверенно: «X» или «Y»".
inline constexpr std::string_view kUnsureSourceMiddle = " не определена уверенно: «";
inline constexpr std::string_view kUnsureSourceOr = "» или «";
inline constexpr std::string_view kUnsureSourceTail = "»";

// Details of a Unicode source that cannot be recoded; the place follows the first part.
inline constexpr std::string_view kNoPlaceHead = "Символ ";
inline constexpr std::string_view kNoPlaceTail = " не имеет места в кодировке ";
// Has no trailing space, unlike kNoPlaceHead, because no value follows it: kAtLine and
// kNotTextTail both begin with a space of their own.
inline constexpr std::string_view kNotTextHead = "Байты";
inline constexpr std::string_view kLoneSurrogateHead = "Одиночный суррогат ";
inline constexpr std::string_view kNotTextTail = " не являются текстом в кодировке ";
// Starts with a colon instead of a space, as it closes a phrase that has already named the
// surrogate.
inline constexpr std::string_view kLoneSurrogateTail = ": это не текст в кодировке ";
// The three place pieces give " в строке 3, позиция 5 файла a.txt"; line and column are the
// numbers of a TextPosition, both counted from 1.
inline constexpr std::string_view kAtLine = " в строке ";
inline constexpr std::string_view kAtColumn = ", позиция ";
inline constexpr std::string_view kOfFile = " файла ";

// Details of a file that the detector finds to be no text, or no Russian text.
inline constexpr std::string_view kNotLikeTextHead = "Файл ";
// This and kNotLikeRussianTextTail are alternative endings for the same head and path.
inline constexpr std::string_view kNotLikeTextTail = " не похож на текст";
inline constexpr std::string_view kNotLikeRussianTextTail = " не похож на русский текст";

// Details of a box whose text names nothing it offers: "В поле «Строки» указано
// неизвестное значение «x»".
inline constexpr std::string_view kSourceBox = "Кодировка";
inline constexpr std::string_view kResultBox = "Результат";
inline constexpr std::string_view kLineModeBox = "Строки";
inline constexpr std::string_view kBoxHead = "В поле «";
// Closes the quote around the box name and opens one around the value. kBoxValue does the same
// without calling the value unknown.
inline constexpr std::string_view kUnknownValue = "» указано неизвестное значение «";
inline constexpr std::string_view kBoxValue = "» указано «";
inline constexpr std::string_view kBoxValueTail = "»";
// Closes the value's quote itself, so it takes the place of kBoxValueTail and is not added to it.
inline constexpr std::string_view kResultOnlyTail = "», а это может быть только результатом";

// Details of the batch runs.
inline constexpr std::string_view kNeedFolder =
    "Имя файла должно содержать полное название папки, файлы в которой нужно перекодировать";
inline constexpr std::string_view kNeedExtension =
    "Имя файла должно содержать расширение, перкодироваться будут все файлы с этим расширением";
// The extension follows, then kNoFilesFoundFolder and the folder, giving "Не найдены файлы с
// расширением X в папке Y".
inline constexpr std::string_view kNoFilesFound = "Не найдены файлы с расширением ";
inline constexpr std::string_view kNoFilesFoundFolder = " в папке ";
inline constexpr std::string_view kCannotListFolder = "Не получается дочитать список файлов папки ";
inline constexpr std::string_view kCannotOpenFolder = "Не получается открыть папку ";
inline constexpr std::string_view kCannotReturnToFolder = "Не получается вернуться в папку ";
inline constexpr std::string_view kConfirmFolderRun =
    "Вы действительно хотите перекодировать все файлы в указанной папке?";
inline constexpr std::string_view kConfirmTreeRun =
    "Вы действительно хотите перекодировать все файлы, во всех вложенных папках?";

}  // namespace velmora::texts
