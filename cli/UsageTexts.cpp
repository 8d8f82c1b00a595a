/*
 * Builds the texts that --help, --list and --version print. The help is one fixed text, while the
 * list is put together from the tables of encodings and line modes, so a new entry there shows up
 * without a change here. Nothing is written from here: each function returns a finished string
 * that ends with a newline.
 */
#include "cli/UsageTexts.h"

#include "cli/ChoiceNames.h"

namespace velmora::cli {
namespace {

// One titled section of the list, a line for each choice the filter keeps. The filter lets the
// same table of encodings serve two sections, and the template lets encodings and line modes share
// the layout.
template <typename Choice, typename Filter>
std::string ListSection(std::string_view title, const std::vector<NamedChoice<Choice>>& choices, Filter keep) {
    std::string text(title);
    text += '\n';
    for (const NamedChoice<Choice>& named : choices) {
        if (!keep(named.choice)) continue;
        text.append("  \"").append(named.name).append("\"");
        // The two spaces belong to the aliases, so a name without any ends its line at the closing
        // quote.
        if (!named.aliases.empty()) text.append("  ").append(AliasList(named.aliases));
        text += '\n';
    }
    return text;
}

// An encoding that AsSource can turn into a source is listed under --from and --to; the others
// fall to the result-only section. Being exact opposites, the two filters put each encoding in one
// section and never in both.
bool IsSource(Encoding encoding) { return AsSource(encoding).has_value(); }
bool IsResultOnly(Encoding encoding) { return !IsSource(encoding); }
// The line modes are not divided, but ListSection still needs a filter to call.
bool AnyLineMode(LineMode) { return true; }

}  // namespace

std::string HelpText() {
    // The neighbouring literals join into one, so each line has to carry its own newline. Several
    // facts are written out by hand and must be changed together with the code: the 64 MiB limit
    // is kInputLimit, and the exit codes 0, 1 and 2 are the constants in RunCli.h.
    return "Использование:\n"
           "  velmora-cli [--from ИМЯ] [--to ИМЯ] [--lines ИМЯ] [--backup | --no-backup]\n"
           "              [--all-files | --all-folders] [--keep-going] [--verbose | --quiet] ПУТЬ...\n"
           "  velmora-cli [--from ИМЯ] [--to ИМЯ] [--lines ИМЯ] - < ВХОД > ВЫХОД\n"
           "  velmora-cli --dry-run [--from ИМЯ] [--to ИМЯ] [--lines ИМЯ] [-z]\n"
           "              [--all-files | --all-folders] ПУТЬ...\n"
           "  velmora-cli --detect [-z] [--all-files | --all-folders] ПУТЬ...\n"
           "  velmora-cli --restore [--all-files | --all-folders] [--quiet] ПУТЬ...\n"
           "  velmora-cli --list | --help | --version\n"
           "\n"
           "Перекодирует файлы на месте, через временный файл рядом с каждым.\n"
           "ПУТЬ \"-\": стандартный ввод в стандартный вывод, без временного файла и копии;\n"
           "ввод читается целиком (не больше 64 МиБ), вывод пишется, только если перекодирован весь.\n"
           "\n"
           "  --from ИМЯ      кодировка файлов (по умолчанию auto: определить у каждого\n"
           "                  файла, а если не ясно, остановиться на нём); файл, уже\n"
           "                  записанный в результате, остаётся как был\n"
           "  --to ИМЯ        результат (по умолчанию \"Windows\")\n"
           "  --lines ИМЯ     преобразование строк (по умолчанию \"Не трогать\")\n"
           "  --backup        сохранить копию исходного файла с расширением .bak\n"
           "  --no-backup     не сохранять копию; без обоих параметров вопрос задаётся\n"
           "                  в терминале, а без терминала копия сохраняется\n"
           "  --all-files     все файлы с тем же расширением в папке каждого ПУТИ\n"
           "  --all-folders   то же в папке и во всех вложенных папках\n"
           "  --keep-going    не останавливаться на файле с ошибкой, а в конце вывести,\n"
           "                  сколько файлов перекодировано, оставлено как было и с ошибками\n"
           "  --verbose       выводить имя каждого обрабатываемого файла\n"
           "  -q, --quiet     не выводить ничего, кроме ошибок\n"
           "  --dry-run       ничего не менять, а вывести для каждого файла через табуляцию:\n"
           "                  recode, unchanged или fail; кодировки; переводы строк до и\n"
           "                  после; replaced=N (символы, записанные другими) и первый из\n"
           "                  них; путь\n"
           "  --detect        ничего не менять, а вывести для каждого файла через табуляцию:\n"
           "                  кодировку, sure или unsure:ВТОРАЯ, переводы строк, путь\n"
           "  --restore       вернуть на место копию .bak каждого файла (копия исчезает);\n"
           "                  файл без копии называется в ошибке и не меняется\n"
           "  -z, --null      заканчивать каждую строку --detect и --dry-run байтом NUL,\n"
           "                  а путь выводить как есть\n"
           "  --list          имена кодировок и преобразований строк\n"
           "\n"
           "Имена: как в окне программы, точно, или их латинские синонимы в любом регистре.\n"
           "Путь с управляющим символом (табуляцией, переводом строки) или апострофом\n"
           "выводится в кавычках оболочки, как у ls: 'a'$'\\n''b'.\n"
           "Символ, которому нет места в результате, и байты, которые не текст UTF-8\n"
           "или UNICODE, останавливают файл до того, как он изменится.\n"
           "Код возврата: 0 все файлы перекодированы, 1 ошибка или нет подходящих файлов,\n"
           "2 неверные параметры.\n";
}

std::string ListText() {
    // The detected source is added by hand as the last line of the first section, because it can
    // be given to --from but is no result to recode into. Its line ends with two newlines, the
    // second making the blank line before the next title.
    return ListSection("Кодировки (--from, --to):", EncodingChoices(), IsSource) + "  \"" +
           std::string(kDetectedSourceName) + "\"  " + std::string(kDetectedSourceAlias) + " (только --from)\n\n" +
           ListSection("Только результат (--to):", EncodingChoices(), IsResultOnly) + "\n" +
           ListSection("Строки (--lines):", LineModeChoices(), AnyLineMode);
}

// The version macro has to be a string literal, as it is joined to its neighbours at compile time.
// The space before its name matters too: written right against the quote, it would be read as a
// literal suffix.
std::string VersionText() { return "velmora-cli " VELMORA_VERSION "\n"; }

}  // namespace velmora::cli
