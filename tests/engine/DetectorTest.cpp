#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Detector.h"
#include "engine/Encodings.h"
#include "tests/support/IconvOracle.h"

namespace velmora {
namespace {

using testing::Convert;
using testing::kIconvNames;

std::string IconvName(SourceEncoding encoding) { return kIconvNames[IndexOf(encoding)]; }

// The UTF-8 text in the encoding, through the system's iconv.
std::string Encode(const std::string& utf8, SourceEncoding encoding) {
    return Convert(utf8, "UTF-8", IconvName(encoding));
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The verdict on the bytes fed in pieces of the given size (0: all at once).
Detection Detect(const std::string& bytes, std::size_t piece = 0) {
    Detector detector;
    const auto all = Bytes(bytes);
    if (piece == 0) piece = all.size() + 1;
    for (std::size_t i = 0; i < all.size(); i += piece) detector.Feed(all.subspan(i, std::min(piece, all.size() - i)));
    return detector.Verdict();
}

// The same verdict whatever the pieces are cut to.
Detection DetectInEveryCut(const std::string& bytes) {
    const Detection whole = Detect(bytes);
    for (std::size_t piece :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{64}, std::size_t{4097}})
        EXPECT_EQ(Detect(bytes, piece), whole) << "pieces of " << piece;
    return whole;
}

// Short text that only its encoding reads as Russian, and surely so.
void ExpectSureIn(const char* text, SourceEncoding encoding) {
    const Detection d = DetectInEveryCut(Encode(text, encoding));
    EXPECT_EQ(d.encoding, encoding) << text;
    EXPECT_TRUE(d.sure) << text << " runner-up " << NameOf(d.runnerUp);
}

struct Sentence {
    const char* name;
    const char* text;
};

// Real Russian sentences: prose, capitals, "я" and quotes, a list, code among words, a
// dictionary entry.
const Sentence kSentences[] = {
    {"Prose", "Съешь же ещё этих мягких французских булок, да выпей чаю."},
    {"Proverb", "Тише едешь — дальше будешь."},
    {"WithYa", "Я помню чудное мгновенье: передо мной явилась ты, как мимолётное виденье."},
    {"Quoted", "Он сказал: «Завтра в семь у входа», и ушёл."},
    {"MostlyCapitals", "ВНИМАНИЕ! НЕ ВЫКЛЮЧАЙТЕ КОМПЬЮТЕР ДО ОКОНЧАНИЯ УСТАНОВКИ. Спасибо."},
    {"Technical", "Пакет собирается командой dpkg-buildpackage -us -uc в каталоге исходников."},
    {"Short", "Привет, мир!"},
    {"Lines", "Первая строка\r\nвторая строка\r\nтретья строка\r\n"},
    {"Dictionary", "ДВЕРЬ, ж. Вход."},
};

struct EncodingCase {
    Sentence sentence;
    SourceEncoding encoding;
};

std::vector<EncodingCase> AllCases() {
    std::vector<EncodingCase> cases;
    for (const Sentence& s : kSentences)
        for (SourceEncoding e : kEightBitEncodings) cases.push_back({s, e});
    return cases;
}

class DetectEncoding : public ::testing::TestWithParam<EncodingCase> {};

// Right means: read in the encoding found, the bytes give the sentence.
TEST_P(DetectEncoding, IsSureAndReadsTheTrueText) {
    const auto& [sentence, encoding] = GetParam();
    std::string utf8 = sentence.text;
    if (encoding == SourceEncoding::kDos || encoding == SourceEncoding::kKoi8r ||
        encoding == SourceEncoding::kIso88595) {
        // These encodings have no « » and no dash: written as people write them there.
        for (auto [from, to] : {std::pair<std::string, std::string>{"«", "\""}, {"»", "\""}, {"—", "-"}}) {
            for (std::size_t at; (at = utf8.find(from)) != std::string::npos;) utf8.replace(at, from.size(), to);
        }
    }
    const std::string bytes = Encode(utf8, encoding);
    const Detection d = DetectInEveryCut(bytes);
    ASSERT_EQ(d.form, TextForm::kEightBit);
    EXPECT_TRUE(d.sure) << "runner-up " << NameOf(d.runnerUp);
    EXPECT_EQ(Convert(bytes, IconvName(d.encoding), "UTF-8"), utf8) << "found " << NameOf(d.encoding);
}

INSTANTIATE_TEST_SUITE_P(Sentences, DetectEncoding, ::testing::ValuesIn(AllCases()), [](const auto& tested) {
    std::string name = std::string(tested.param.sentence.name) + "_" + IconvName(tested.param.encoding);
    std::erase(name, '-');
    return name;
});

TEST(Detector, WindowsAndMacintoshAreToldApartByCapitalsAndYa) {
    const std::string text = "Моя семья живёт в Москве, а я учусь в Казани.";
    const Detection windows = DetectInEveryCut(Encode(text, SourceEncoding::kWindows));
    EXPECT_EQ(windows.encoding, SourceEncoding::kWindows);
    EXPECT_TRUE(windows.sure);
    const Detection mac = DetectInEveryCut(Encode(text, SourceEncoding::kMacintosh));
    EXPECT_EQ(mac.encoding, SourceEncoding::kMacintosh);
    EXPECT_TRUE(mac.sure);
}

TEST(Detector, APrepositionAloneIsTheCapitalWhereTheOtherReadingMakesALowQuoteStandAlone) {
    // Mac Cyrillic's В is Windows-1251's ‚, between spaces.
    ExpectSureIn("ссылки. В поле И", SourceEncoding::kMacintosh);
    ExpectSureIn("= В запросе конт", SourceEncoding::kMacintosh);
}

TEST(Detector, APrepositionAloneIsTheCapitalThatTheOtherReadingMakesASignNoTextHolds) {
    // Mac Cyrillic reads Windows-1251's В as ¬, which no text holds.
    ExpectSureIn("В этом меню соде", SourceEncoding::kWindows);
    ExpectSureIn("%\nВ начале любви", SourceEncoding::kWindows);
}

TEST(Detector, CapitalsWithSpacedEnDashesAreMacintoshNotPseudoGraphics) {
    // In capitals Mac Cyrillic and CP866 differ only in signs: CP866 reads Mac's en dash as
    // a pseudo-graphic, and typed text spaces en dashes as often as em dashes.
    ExpectSureIn("ВСТАВКА – ОГЛАВЛЕНИЕ И УКАЗАТЕЛИ – ВКЛАДКА ТИП (ЕСЛИ ВЫБРАН «АЛФАВИТНЫЙ УКАЗАТЕЛЬ»)",
                 SourceEncoding::kMacintosh);
}

TEST(Detector, ShortCapitalsAmongLatinWordsAreSure) {
    // Capitals alone need a higher level than small letters, but not so high that a few
    // capitals beside Latin words and signs cannot reach it.
    ExpectSureIn("ФУНКЦИИ EXCEL И ", SourceEncoding::kDos);
    ExpectSureIn("- ВКЛАДКА ШРИФТ (", SourceEncoding::kDos);
}

TEST(Detector, CapitalsWithYoInCp866AreSureWhereMacintoshReadsSmallLettersAmongThem) {
    // CP866's Ё is Mac Cyrillic's р: "ЕЁ" there is "Ер", "ЗАМЕНЁН" is "ЗАМЕНрН".
    for (const char* text : {"ПЕРЕТАЩИТЬ ЕЁ ДЛЯ ВВОДА ПОСЛЕДОВАТЕЛЬНОГО СПИСКА ЭЛЕМЕНТОВ.",
                             "ТЕКУЩИЙ СТИЛЬ ОБРАМЛЕНИЯ ОБЪЕКТА БУДЕТ ЗАМЕНЁН НОВЫМ."})
        ExpectSureIn(text, SourceEncoding::kDos);
    // But UTF-8's four-byte lead F0 is CP866's Ё too: "ok 👍" reads as "ok ЁЯСН".
    const Detection emoji = DetectInEveryCut("ok \xF0\x9F\x91\x8D");
    EXPECT_FALSE(emoji.form == TextForm::kEightBit && emoji.sure);
}

TEST(Detector, AReadingWithAWordThatBeginsWithASoftSignIsNoRival) {
    // Mac Cyrillic's м is CP866's ь: "ПРИСВОЕНИЕ, ь. Ч" there. A file may begin inside a word.
    ExpectSureIn("ПРИСВОЕНИЕ, м. Ч", SourceEncoding::kMacintosh);
    ExpectSureIn("(CTL).\nВЫМЫШЛЕННЫЙ, м. When the Data source as table function is", SourceEncoding::kMacintosh);
    const Detection piece = DetectInEveryCut(Encode("ьство", SourceEncoding::kIso88595));
    EXPECT_FALSE(piece.form == TextForm::kEightBit && piece.sure && piece.encoding != SourceEncoding::kIso88595);
}

TEST(Detector, DataFilesWithFieldsBetweenBarsOrSemicolonsAreSure) {
    // A thesaurus's entries and a spreadsheet's rows: letters beside bars and semicolons.
    const char* const texts[] = {
        "дом|2\n(сущ.)|здание|жилище|строение\n(сущ.)|семья|хозяйство\n",
        "Имя;Фамилия;Город\nИван;Петров;Москва\nАнна;Смирнова;Казань\n",
    };
    for (const char* text : texts) {
        for (SourceEncoding encoding : kEightBitEncodings) ExpectSureIn(text, encoding);
    }
}

TEST(Detector, NoBreakSpacesAmongEnglishWordsCountAsSpacesToTheLevelsOfRussianText) {
    // Typeset help text has them after short words in either language; scored at what their
    // rarity costs, this text read as no Russian at all.
    const char* const text =
        "Click Open to\u00a0choose a\u00a0file in\u00a0the\u00a0list. If\u00a0the\u00a0file "
        "is\u00a0not\u00a0in\u00a0the\u00a0list, "
        "type its\u00a0name in\u00a0the\u00a0box\u00a0and\u00a0press Enter. The\u00a0dialog shows only the\u00a0files "
        "of\u00a0the\u00a0type you\u00a0chose. Откройте файл.\n";
    for (SourceEncoding encoding : kEightBitEncodings) ExpectSureIn(text, encoding);
}

TEST(Detector, LowerCaseWithoutYaIsTheSameTextInWindowsAndMacintoshSoSure) {
    const std::string bytes =
        Encode("все счастливые семьи похожи друг на друга, каждая несчастливая семья", SourceEncoding::kWindows);
    const Detection d = DetectInEveryCut(bytes);
    EXPECT_TRUE(d.encoding == SourceEncoding::kWindows || d.encoding == SourceEncoding::kMacintosh);
    EXPECT_TRUE(d.sure);
}

TEST(Detector, AHeadwordInCapitalsBeforeAWordCutShortAtTheEndIsSure) {
    for (const char* text : {"ЭЛЕМЕНТОВ, ж. Мо", "ТЕКСТОВОЙ, ж. Дл"}) ExpectSureIn(text, SourceEncoding::kKoi8r);
}

TEST(Detector, CurlyQuotesAndTheEllipsisCountAsTheAsciiTheyStandForToTheLevels) {
    // A typesetter's quotes around placeholders, which no reading scores as letters.
    for (const char* text : {"Сервер вернул “%S” вместо “%S”, см. “%S”…",
                             "Ключова подія недоступна в GTK2: key=“%S” modifiers=“%S” id=“%S”"})
        ExpectSureIn(text, SourceEncoding::kWindows);
}

TEST(Detector, QuotesThatTheOtherReadingGluesToLatinLettersAsCapitalsAreEvidence) {
    // Windows-1251 reads Mac Cyrillic's guillemets as З and И: "ЗAccess-Control-Allow-OriginИ".
    ExpectSureIn("не соответствует заголовку CORS «Access-Control-Allow-Origin»", SourceEncoding::kMacintosh);
    ExpectSureIn("виклик з “attributes”", SourceEncoding::kMacintosh);
    ExpectSureIn("файла URI («data») была", SourceEncoding::kMacintosh);
    // Only a quote: CP866's ╒ before a Latin letter is ISO 8859-5's е ("еxit", typed in two scripts).
    const Detection glued = DetectInEveryCut("\xD5xit. be to Co\xE0\xE3");
    EXPECT_FALSE(glued.form == TextForm::kEightBit && glued.sure && glued.encoding == SourceEncoding::kDos);
}

TEST(Detector, ASingleQuoteThatTheOtherReadingNeverClosesIsEvidence) {
    // Windows-1251 reads Mac Cyrillic's В and С at a word's start as ‚ and ‘, never closed.
    for (const char* text : {"команду Вставить", "Сделать", "пункт меню Встав"})
        ExpectSureIn(text, SourceEncoding::kMacintosh);
}

TEST(Detector, LongerFilesAreNotJudgedByTheShapesOfTheirFirstWords) {
    // A sign alone, an ending after a hyphen, stress marked by a capital.
    std::string body;
    while (body.size() < 1000) body += std::string(" ") + kSentences[0].text;
    for (const char* first :
         {"По данным «Ъ», сделка будет закрыта до конца года.", "Запомните ударение: бралА, звалА."}) {
        ExpectSureIn((first + body).c_str(), SourceEncoding::kWindows);
    }
    ExpectSureIn(("БРАТ, -а, мн. братья, -ьев, м." + body).c_str(), SourceEncoding::kDos);
}

TEST(Detector, AOneLetterAbbreviationIsEvidence) {
    // Mac Cyrillic reads CP866's ж as ¶: "ПРИСТАВКА, ¶." has a sign where a dictionary has the gender.
    for (const char* text : {"БОЛЬШИНСТВА, ж. ", "МЕТКИ, ж. You found a bug (text/shared/guide/redlini"})
        ExpectSureIn(text, SourceEncoding::kDos);
}

TEST(Detector, CurlyAndLowQuotesAndTheEllipsisAreSignsBesideWords) {
    const std::pair<const char*, SourceEncoding> texts[] = {
        {"проблем с аппаратным „обеспечением“ и конфигурацией", SourceEncoding::kMacintosh},
        {"параметр „по умолчанию“ или", SourceEncoding::kWindows},
        {"параметр „по умолчанию“ или", SourceEncoding::kMacintosh},
        {"Слово ‘апостроф’ тут", SourceEncoding::kWindows},
        {"Слово ‘апостроф’ тут", SourceEncoding::kMacintosh},
        {"Нажмите “Готово” для выхода", SourceEncoding::kWindows},
        {"Установить скачанное обновление…\nupdat", SourceEncoding::kMacintosh},
    };
    for (const auto& [text, encoding] : texts) ExpectSureIn(text, encoding);
}

TEST(Detector, Cp866FramedWithBoxDrawing) {
    const std::string text =
        "╔══════════════════════════════╗\r\n"
        "║  Главное меню                ║\r\n"
        "╟──────────────────────────────╢\r\n"
        "║  1. Открыть файл             ║\r\n"
        "║  2. Сохранить                ║\r\n"
        "║  3. Выход                    ║\r\n"
        "╚══════════════════════════════╝\r\n";
    const Detection d = DetectInEveryCut(Encode(text, SourceEncoding::kDos));
    EXPECT_EQ(d.form, TextForm::kEightBit);
    EXPECT_EQ(d.encoding, SourceEncoding::kDos);
    EXPECT_TRUE(d.sure);
    EXPECT_EQ(d.lineBreaks, (LineBreakCounts{7, 0, 0}));
}

TEST(Detector, Utf8WithAndWithoutByteOrderMark) {
    const std::string text = "Съешь же ещё этих мягких французских булок.\n";
    EXPECT_EQ(DetectInEveryCut(text).form, TextForm::kUtf8);
    EXPECT_EQ(DetectInEveryCut("\xEF\xBB\xBF" + text).form, TextForm::kUtf8);
    EXPECT_EQ(DetectInEveryCut("Привет").form, TextForm::kUtf8);
    EXPECT_EQ(DetectInEveryCut(std::string("Привет").substr(0, 11)).form, TextForm::kUtf8);  // "т" cut in two
    EXPECT_EQ(DetectInEveryCut(text).lineBreaks, (LineBreakCounts{0, 0, 1}));
}

TEST(Detector, OneFaultAnywhereInUtf8MakesItNoUtf8) {
    const std::string text = "Съешь же ещё этих мягких французских булок, да выпей чаю. ";
    const std::string faults[] = {
        "\xC0\x80",          // overlong
        "\xC1\xBF",          // overlong
        "\x80",              // a continuation byte alone
        "\xD0 ",             // a lead byte without its continuation
        "\xD0\xD0\xB0",      // the same before a whole sequence
        "\xED\xA0\x80",      // a surrogate
        "\xE2\x82",          // a three-byte sequence cut short
        "\xF8\x88\x80\x80",  // no lead byte at all
    };
    for (const std::string& fault : faults) {
        for (std::size_t at = 0; at < 16; ++at) {
            std::string bytes = text;
            bytes.insert(at * 7 % (text.size() - 1), fault);
            EXPECT_NE(DetectInEveryCut(bytes).form, TextForm::kUtf8) << at;
        }
    }
    EXPECT_EQ(DetectInEveryCut(text).form, TextForm::kUtf8);
}

TEST(Detector, OneUtf8SequenceAloneThatReadsAsRussianIsNeverSure) {
    // KOI8-R's "с" and no-break space, D3 9A, are UTF-8's "Ӛ"; "в" and it are Hebrew's "ך";
    // Windows-1251's "В" and no-break space, C2 A0, are UTF-8's no-break space.
    const std::pair<const char*, SourceEncoding> pieces[] = {{"с\u00a0LibreOffice 4.", SourceEncoding::kKoi8r},
                                                             {"в\u00a0LibreOffice Dr", SourceEncoding::kKoi8r},
                                                             {"dBASE\nВ\u00a0LibreOff", SourceEncoding::kWindows},
                                                             // C8 A6, UTF-8's "Ȧ".
                                                             {"ШІ ({ $shortcut ", SourceEncoding::kIso88595}};
    for (const auto& [text, encoding] : pieces) {
        const Detection d = DetectInEveryCut(Encode(text, encoding));
        EXPECT_EQ(d.form, TextForm::kEightBit) << text;
        EXPECT_FALSE(d.sure) << text;
    }
    // A lone letter of Latin-1 is UTF-8 as ever, French's "à" before a space too.
    EXPECT_EQ(DetectInEveryCut("Café au lait.\n").form, TextForm::kUtf8);
    EXPECT_EQ(DetectInEveryCut("pour continuer à lire").form, TextForm::kUtf8);
}

TEST(Detector, ShortCp866ThatIsValidUtf8IsNotTakenForUtf8) {
    // "раз" in CP866 is E0 A0 A7: valid UTF-8 (a Samaritan letter), but not Russian.
    const std::string bytes = Encode("раз", SourceEncoding::kDos);
    ASSERT_EQ(bytes, "\xE0\xA0\xA7");
    EXPECT_NE(DetectInEveryCut(bytes).form, TextForm::kUtf8);
    const std::string sentence = Encode("раз два три", SourceEncoding::kDos);
    const Detection d = DetectInEveryCut(sentence);
    EXPECT_EQ(d.form, TextForm::kEightBit);
    EXPECT_EQ(d.encoding, SourceEncoding::kDos);
    // Ending in what begins a sequence, "та" (E2 A0), with no whole one before it.
    const Detection cut = DetectInEveryCut(Encode("<li><a href=\"/та", SourceEncoding::kDos));
    EXPECT_FALSE(cut.form == TextForm::kUtf8 && cut.sure);
}

TEST(Detector, Utf16ByByteOrderMarkOrZeroBytes) {
    const std::string text = "Привет, мир!\r\nКак дела?\r\n";
    const std::string le = Convert(text, "UTF-8", "UTF-16LE");
    const std::string be = Convert(text, "UTF-8", "UTF-16BE");
    EXPECT_EQ(DetectInEveryCut(le).form, TextForm::kUtf16Le);
    EXPECT_EQ(DetectInEveryCut(be).form, TextForm::kUtf16Be);
    EXPECT_EQ(DetectInEveryCut("\xFF\xFE" + le).form, TextForm::kUtf16Le);
    EXPECT_EQ(DetectInEveryCut("\xFE\xFF" + be).form, TextForm::kUtf16Be);
    // Cyrillic alone has no zero byte in UTF-16: its high byte 0x04 tells.
    EXPECT_EQ(DetectInEveryCut(Convert("Привет", "UTF-8", "UTF-16LE")).form, TextForm::kUtf16Le);
    EXPECT_EQ(DetectInEveryCut(Convert("Привет", "UTF-8", "UTF-16BE")).form, TextForm::kUtf16Be);
    // Without a mark, pieces of programs that read as UTF-16 are only a guess: a few Latin
    // letters (a string) or signs, a table of Cyrillic code points with no space between
    // them, units out of their surrogate pairs, tables of code points one after another or
    // of one unit over and over.
    std::string codePoints;
    for (int i = 0; i < 32; ++i) codePoints += {static_cast<char>(i % 5 == 0 ? 0x16 : 0x4D + i), '\x04'};
    const std::string latin = Convert(" obtenir", "UTF-8", "UTF-16LE");
    const std::string programs[] = {
        latin,
        Convert(" obtenir", "UTF-8", "UTF-16BE"),
        // Cut at an odd place, or with a byte left over at the end.
        latin.substr(1),
        Convert(" obtenir", "UTF-8", "UTF-16BE") + '\0',
        // Signs of the blocks every script shares.
        std::string("\x01\xEC\xFF\x09\x01\x83\x00\x0A\x01\x98\xFF\x0B\x01\x98\xFF\x0C", 16),
        codePoints,
        Convert("Данные таблицы", "UTF-8", "UTF-16LE") + std::string("\x00\xDC", 2),
        Convert("ɶɷɸɹɺɼɽɾɿʀʁʃʅʇʈʉʊʋʎʏʐʒʔ", "UTF-8", "UTF-16BE"),
        Convert("FFFFFFFFFFFFFFFFKKKKKKKKKKKKKK", "UTF-8", "UTF-16LE"),
    };
    for (const std::string& piece : programs) {
        const Detection d = DetectInEveryCut(piece);
        EXPECT_EQ(d.form, TextForm::kUnknown) << piece;
        EXPECT_FALSE(d.sure) << piece;
        EXPECT_EQ(d.encoding, SourceEncoding::kUtf16) << piece;
    }
    // Short text of other scripts is sure all the same, and lines of signs or a frame's are
    // no table.
    for (const char* sample :
         {"おはようございます\r\n", "비밀번호를 입력하세요\r\n", "Москва (莫斯科)\r\n", "Καλημέρα σας\r\n",
          "========\nЗаголовок\n========\n", "────────────\n│ Итого │\n└──────────┘\n"}) {
        EXPECT_EQ(DetectInEveryCut(Convert(sample, "UTF-8", "UTF-16LE")).form, TextForm::kUtf16Le) << sample;
        EXPECT_EQ(DetectInEveryCut(Convert(sample, "UTF-8", "UTF-16BE")).form, TextForm::kUtf16Be) << sample;
    }
    // The guess still counts the units' line breaks.
    EXPECT_EQ(DetectInEveryCut(Convert("ab\r\ncd\r\n", "UTF-8", "UTF-16LE")).lineBreaks, (LineBreakCounts{2, 0, 0}));
    EXPECT_EQ(DetectInEveryCut("\xFF\xFE" + Convert("Hello", "UTF-8", "UTF-16LE")).form, TextForm::kUtf16Le);
    EXPECT_EQ(DetectInEveryCut(Convert("Hello, world and more.", "UTF-8", "UTF-16BE")).form, TextForm::kUtf16Be);
}

TEST(Detector, AByteOrderMarkBeforeBytesOfNoSuchTextIsUnknown) {
    const std::string sentence = "Съешь же ещё этих мягких французских булок, да выпей чаю!\n";
    const std::string utf8Mark = "\xEF\xBB\xBF", leMark = "\xFF\xFE", beMark = "\xFE\xFF";
    const std::string loneSurrogate(
        "A\0\x00\xD8"
        "B\0C\0",
        8);
    const struct {
        std::string bytes;
        SourceEncoding guess;
    } stray[] = {
        {utf8Mark + Encode(sentence, SourceEncoding::kWindows), SourceEncoding::kUtf8},
        {leMark + Encode(sentence, SourceEncoding::kWindows), SourceEncoding::kUtf16},
        {leMark + Encode(sentence, SourceEncoding::kKoi8r), SourceEncoding::kUtf16},
        {beMark + Encode(sentence, SourceEncoding::kDos), SourceEncoding::kUtf16},
        {leMark + loneSurrogate, SourceEncoding::kUtf16},
    };
    for (const auto& [bytes, guess] : stray) {
        const Detection d = DetectInEveryCut(bytes);
        EXPECT_EQ(d.form, TextForm::kUnknown) << bytes;
        EXPECT_FALSE(d.sure) << bytes;
        EXPECT_EQ(d.encoding, guess) << bytes;
    }
    // Surrogates in their pairs are text: an emoji.
    const std::string withEmoji = Convert(sentence + "\xF0\x9F\x98\x80", "UTF-8", "UTF-16LE");
    EXPECT_EQ(DetectInEveryCut(leMark + withEmoji).form, TextForm::kUtf16Le);
    // Small letters of KOI8-R read as Hangul, with spaces inside the units; Korean has its
    // spaces as units of their own, and a line of Chinese none, in any script mixed.
    const std::string koi8r = Encode("можно применять по одному", SourceEncoding::kKoi8r);
    EXPECT_EQ(DetectInEveryCut(leMark + koi8r).form, TextForm::kUnknown);
    for (const char* text : {"파일을 열 수 없습니다", "今天天气很好", "Файл αρχείο ファイル"})
        EXPECT_EQ(DetectInEveryCut(leMark + Convert(text, "UTF-8", "UTF-16LE")).form, TextForm::kUtf16Le) << text;
}

TEST(Detector, AsciiIsSureAndEmptyIsAscii) {
    const Detection ascii = DetectInEveryCut("Just plain ASCII text.\n");
    EXPECT_EQ(ascii.form, TextForm::kAscii);
    EXPECT_TRUE(ascii.sure);
    EXPECT_EQ(DetectedName(ascii), "ASCII");
    const Detection empty = Detect("");
    EXPECT_EQ(empty.form, TextForm::kAscii);
    EXPECT_EQ(empty.lineBreaks, LineBreakCounts{});
}

TEST(Detector, NamesAreTheWindowsNames) {
    Detection d;
    d.form = TextForm::kEightBit;
    d.encoding = SourceEncoding::kDos;
    EXPECT_EQ(DetectedName(d), "DOS, OS/2");
    d.encoding = SourceEncoding::kIso88595;
    EXPECT_EQ(DetectedName(d), "ISO8859-5");
    d.form = TextForm::kUtf16Be;
    EXPECT_EQ(DetectedName(d), "UTF-16BE");
}

TEST(Detector, CountsCrLfLoneCrAndLoneLf) {
    const Detection d = DetectInEveryCut("a\r\nb\rc\nd\r\n\r\re\n\n\r");
    EXPECT_EQ(d.lineBreaks, (LineBreakCounts{2, 4, 3}));
    EXPECT_EQ(DetectInEveryCut("\r").lineBreaks, (LineBreakCounts{0, 1, 0}));
    EXPECT_EQ(DetectInEveryCut("\n").lineBreaks, (LineBreakCounts{0, 0, 1}));
    EXPECT_EQ(DetectInEveryCut("\r\n").lineBreaks, (LineBreakCounts{1, 0, 0}));
}

TEST(Detector, CrAtTheEndOfOnePieceAndLfAtTheStartOfTheNextAreOneCrLf) {
    Detector detector;
    detector.Feed(Bytes("first line\r"));
    detector.Feed(Bytes("\nsecond line\r"));
    detector.Feed(Bytes("\n"));
    EXPECT_EQ(detector.Verdict().lineBreaks, (LineBreakCounts{2, 0, 0}));
}

TEST(Detector, Utf16CountsSixteenBitUnits) {
    const std::string le = Convert("a\r\nb\rc\nd\r\n", "UTF-8", "UTF-16LE");
    EXPECT_EQ(DetectInEveryCut(le).lineBreaks, (LineBreakCounts{2, 1, 1}));
    EXPECT_EQ(DetectInEveryCut("\xFF\xFE" + le).lineBreaks, (LineBreakCounts{2, 1, 1}));
    const std::string be = Convert("a\r\nb\rc\nd\r\n", "UTF-8", "UTF-16BE");
    EXPECT_EQ(DetectInEveryCut("\xFE\xFF" + be).lineBreaks, (LineBreakCounts{2, 1, 1}));
    // A CR unit at the end of one piece and an LF unit at the start of the next.
    Detector detector;
    const std::string crlf = Convert("Привет\r\nмир", "UTF-8", "UTF-16LE");
    const std::size_t cut = crlf.find('\n');  // inside the LF unit
    detector.Feed(Bytes(crlf.substr(0, cut - 1)));
    detector.Feed(Bytes(crlf.substr(cut - 1, 2)));
    detector.Feed(Bytes(crlf.substr(cut + 1)));
    EXPECT_EQ(detector.Verdict().lineBreaks, (LineBreakCounts{1, 0, 0}));
    // Units that hold 0x0D or 0x0A in one byte are not line breaks: U+0D0A and U+0A0D.
    EXPECT_EQ(DetectInEveryCut(std::string("\xFF\xFE\x0A\x0D\x0D\x0A", 6)).lineBreaks, LineBreakCounts{});
}

TEST(Detector, TooShortToTellIsUnsureWithTheRunnerUp) {
    // "ёж" in Windows-1251 is "Иц" in ISO 8859-5; "фея" in KOI8-R is "ЖЕС" in Windows-1251.
    for (const auto& [text, encoding] :
         {std::pair<const char*, SourceEncoding>{"ёж", SourceEncoding::kWindows}, {"фея", SourceEncoding::kKoi8r}}) {
        const std::string bytes = Encode(text, encoding);
        const Detection d = DetectInEveryCut(bytes);
        EXPECT_EQ(d.form, TextForm::kEightBit) << text;
        EXPECT_FALSE(d.sure) << text;
        // The runner-up reads a different text.
        EXPECT_NE(Convert(bytes, IconvName(d.runnerUp), "UTF-8"), Convert(bytes, IconvName(d.encoding), "UTF-8"));
    }
}

// Texts that were once read wrongly with a sure verdict: now right or unsure.
TEST(Detector, NeverSureOfAWrongReading) {
    const char* const kSerbian = "Његов одговор је стигао касније него што смо очекивали, али ће нам помоћи.";
    // Far beyond the kept start and end, the capitals inside words are as frequent as there.
    std::string longSerbian;
    while (longSerbian.size() < 60000) longSerbian += std::string(kSerbian) + "\n";  // 30,000 bytes in 8 bits
    const std::string nbspOnly =
        "The build is done in\xA0two steps: configure the tree, then run\xA0make in\xA0it. See the\xA0README.\n";
    const struct {
        const char* name;
        std::string bytes;
        SourceEncoding truth;
    } cases[] = {
        {"MacintoshYo", Encode("Ёлка стоит в зале, на ней горят огни.", SourceEncoding::kMacintosh),
         SourceEncoding::kMacintosh},
        {"MacintoshCapitalsWithDash", Encode("ВНИМАНИЕ – ЭТО ВАЖНО", SourceEncoding::kMacintosh),
         SourceEncoding::kMacintosh},
        {"MacintoshNoBreakSpaces", Encode("В 2024\u00a0году\u00a0— 15\u00a0000 книг", SourceEncoding::kMacintosh),
         SourceEncoding::kMacintosh},
        {"WindowsNoBreakSpacesAlone", nbspOnly, SourceEncoding::kWindows},
        {"WindowsDashAndQuotes", Encode("— Да, «это» так", SourceEncoding::kWindows), SourceEncoding::kWindows},
        // Windows-1251 reads Mac Cyrillic's mathematical signs as capitals: "Е 5 мс", "і 5".
        {"MacintoshMathematicalSigns", Encode("ошибка ≈ 5 мс, т", SourceEncoding::kMacintosh),
         SourceEncoding::kMacintosh},
        {"MacintoshGreaterOrEqual", Encode("при x ≥ 5 мс и", SourceEncoding::kMacintosh), SourceEncoding::kMacintosh},
        // Each reads the other's low and curly quotes as capitals: "ЧрежимаТ", "ДобеспечениемУ".
        {"MacintoshLowQuotes", Encode("полноэкранного „режима“ было", SourceEncoding::kMacintosh),
         SourceEncoding::kMacintosh},
        {"WindowsLowQuotes", Encode("полноэкранного „режима“ было", SourceEncoding::kWindows),
         SourceEncoding::kWindows},
        // An opening quote without its closing one: Windows-1251 glues a capital to the word.
        {"MacintoshOpeningGuillemet", Encode("не «должен быть ", SourceEncoding::kMacintosh),
         SourceEncoding::kMacintosh},
        {"MacintoshOpeningLowQuote", Encode("пной „информации", SourceEncoding::kMacintosh),
         SourceEncoding::kMacintosh},
        {"WindowsLowQuotesInALine",
         Encode("проблем с аппаратным „обеспечением“ и конфигурацией", SourceEncoding::kWindows),
         SourceEncoding::kWindows},
        // Each reads the other's letters of Serbian as capitals inside the words: "ниЉе", "ниАе".
        {"SerbianWindows", Encode(kSerbian, SourceEncoding::kWindows), SourceEncoding::kWindows},
        {"SerbianMacintosh", Encode(kSerbian, SourceEncoding::kMacintosh), SourceEncoding::kMacintosh},
        {"SerbianMacintoshLong", Encode(longSerbian, SourceEncoding::kMacintosh), SourceEncoding::kMacintosh},
        // Mac Cyrillic's "Ёвбулид" is no word that the training text has as "Евбулид".
        {"WindowsE", Encode("Эвбулид", SourceEncoding::kWindows), SourceEncoding::kWindows},
        // Serbian that CP866 reads with a Russian word and pseudo-graphics inside words:
        // "ОТКАЖИ ┌ЕП НА ЗА".
        {"SerbianMacintoshWithARussianWord", Encode("ОТКАЖИ ЏЕП НА ЗА", SourceEncoding::kMacintosh),
         SourceEncoding::kMacintosh},
        // Serbian's њ in Mac Cyrillic is Windows-1251's ї, before vowels: "їега", "знаїе".
        {"SerbianMacintoshNje", Encode("за за и грешка отвори њега", SourceEncoding::kMacintosh),
         SourceEncoding::kMacintosh},
        {"SerbianMacintoshNjeTwice", Encode("се њега датотека, знање", SourceEncoding::kMacintosh),
         SourceEncoding::kMacintosh},
        // Windows-1251's њ is Mac Cyrillic's Ь, which begins no Russian word: "отвори Ьега".
        {"SerbianWindowsNje", Encode("за за и грешка отвори њега", SourceEncoding::kWindows), SourceEncoding::kWindows},
        // A single quote whose closing one the piece has cut off: "‘содержит" is no Mac
        // Cyrillic "Ссодержит", "ЭТО БЫЛ ‘ПОСЛЕДНИЙ" no CP866 "╘ПОСЛЕДНИЙ".
        {"WindowsQuoteCutOff", Encode("сообщение ‘содержит", SourceEncoding::kWindows), SourceEncoding::kWindows},
        {"MacintoshQuoteCutOff", Encode("удалось ‘сохранить", SourceEncoding::kMacintosh), SourceEncoding::kMacintosh},
        {"MacintoshCapitalsQuoteCutOff", Encode("ЭТО БЫЛ ‘ПОСЛЕДНИЙ ШАНС ДЛЯ", SourceEncoding::kMacintosh),
         SourceEncoding::kMacintosh},
        // Signs that end a clause are no abbreviation's letter: CP866's "20 б.", Windows-1251's "100 я.".
        {"MacintoshDegreeAtTheEnd",
         std::string("\x92\x85\x8c\x8f\x85\x90\x80\x92\x93\x90\x80 \x82\x8e\x87\x84\x93\x95\x80 20 \xa1."),
         SourceEncoding::kMacintosh},
        {"MacintoshEuroAtTheEnd", std::string("\xea\xee\xeb\xee\xed\xf2\xe8\xf2\xf3\xeb\xfb 100 \xff."),
         SourceEncoding::kMacintosh},
        // Few bytes make a word of any bytes: ISO 8859-5's "дэшые".
        {"MacintoshFewBytesQuoted", Encode("‘нил’ %s", SourceEncoding::kMacintosh), SourceEncoding::kMacintosh},
        // And its ћ the capital Ю, which ends no Russian word after small letters: "помоЮ".
        {"SerbianWindowsTshe", Encode("не џеп помоћ страница она", SourceEncoding::kWindows), SourceEncoding::kWindows},
    };
    for (const auto& c : cases) {
        const Detection d = DetectInEveryCut(c.bytes);
        if (d.form == TextForm::kEightBit && d.sure) {
            EXPECT_EQ(Convert(c.bytes, IconvName(d.encoding), "UTF-8"), Convert(c.bytes, IconvName(c.truth), "UTF-8"))
                << c.name << ": " << NameOf(d.encoding);
        }
    }
}

TEST(Detector, Koi8rFramedWithBoxDrawing) {
    const std::string text =
        "┌──────────────────────────┐\n"
        "│ Отчёт за март            │\n"
        "├──────────────────────────┤\n"
        "│ Продажи  ████████▒▒ 80%  │\n"
        "│ Возвраты ██▒▒▒▒▒▒▒▒ 20%  │\n"
        "└──────────────────────────┘\n";
    const Detection d = DetectInEveryCut(Encode(text, SourceEncoding::kKoi8r));
    EXPECT_EQ(d.form, TextForm::kEightBit);
    EXPECT_EQ(d.encoding, SourceEncoding::kKoi8r);
    EXPECT_TRUE(d.sure);
}

TEST(Detector, APieceOfAFrameWithoutLettersIsSureWhereOthersReadItsLineAsOneLetterOverAndOver) {
    const struct {
        const char* text;
        SourceEncoding encoding;
        bool sure;
    } kFrames[] = {
        {"╔═══════════════", SourceEncoding::kDos, true},
        {"  │\n└───────────", SourceEncoding::kDos, true},
        {"└───────────────", SourceEncoding::kKoi8r, true},
        {"─────────┘\n", SourceEncoding::kKoi8r, true},
        // One byte alone may be data filled with it.
        {"════════════════", SourceEncoding::kDos, false},
        // KOI8-R's ═ is Windows-1251's no-break space.
        {"╔═══════════════", SourceEncoding::kKoi8r, false},
        // A short run is a word's doubled letter: "ммммда" in KOI8-R is CP866's "════─┴".
        {"ммммда", SourceEncoding::kKoi8r, false},
    };
    for (const auto& frame : kFrames) {
        const Detection d = DetectInEveryCut(Encode(frame.text, frame.encoding));
        EXPECT_EQ(d.sure, frame.sure) << frame.text;
        if (frame.sure) {
            EXPECT_EQ(d.encoding, frame.encoding) << frame.text;
        }
    }
}

TEST(Detector, OneWordInKoi8rIsNoFrameOfCornersSideBySide) {
    // KOI8-R's small letters are CP866's corners and junctions: "языка" is "╤┌╔╦┴", which
    // frames never have, as their corners stand beside lines.
    for (const char* word : {"языка\n", "рядом\n", "ранних\n", "ссылкой\n", "обоими\n"})
        ExpectSureIn(word, SourceEncoding::kKoi8r);
}

// Bytes from a fixed generator: the same "random" data in every run.
std::string NoiseBytes(std::size_t count, std::uint32_t seed) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes += static_cast<char>(seed >> 24);
    }
    return bytes;
}

TEST(Detector, DataIsBinaryAndSure) {
    const std::string elf = std::string(
        "\x7F"
        "ELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x03\x00>\x00\x01\x00\x00\x00"
        "\x60\x45\x00\x00\x00\x00\x00\x00@\x00\x00\x00\x00\x00\x00\x00",
        40);
    const std::string textWithNuls = Encode("Съешь же ещё этих булок", SourceEncoding::kWindows) + std::string(4, '\0');
    // A UTF-16 byte order mark ahead of units that no text holds.
    const std::string markedData = "\xFE\xFF" + elf;
    // 0x04 at every other position, as Cyrillic's high byte stands in UTF-16, among bytes
    // that are no script's.
    const std::string scatteredFours("\x41\x04\x7F\xE3\x20\x04\x10\xB5\x66\x04\x2A\x8F", 12);
    // Tables of a program: one unit of one script in most places, and units U+FFFF, which
    // are no characters, among ideographs.
    std::string repeatedUnit, withNoncharacters;
    for (int i = 0; i < 32; ++i) repeatedUnit += i % 8 == 3 ? std::string("\x02\x45", 2) : std::string("\x02\x44", 2);
    for (int i = 0; i < 32; ++i) {
        const char ideograph[] = {'\x81', static_cast<char>(0x83 + i), '\x92', static_cast<char>(1 + i % 5)};
        withNoncharacters += i % 3 == 0 ? std::string("\xFF\xFF", 2) : std::string(ideograph + (i % 3 - 1) * 2, 2);
    }
    // Numbers of a program that read as Cyrillic and Hebrew units, U+05FE among them, which
    // names no character.
    const std::string unassignedUnits("\x05\xFE\x04\xF1\x04\x02\x05\xFE\x04\x02\x05\xFE\x04\x8F\x05\x0C", 16);
    for (const std::string& bytes : {NoiseBytes(4000, 1), NoiseBytes(64, 7), elf, textWithNuls, markedData,
                                     scatteredFours, repeatedUnit, withNoncharacters, unassignedUnits}) {
        const Detection d = DetectInEveryCut(bytes);
        EXPECT_EQ(d.form, TextForm::kBinary) << bytes.size();
        EXPECT_TRUE(d.sure);
        EXPECT_EQ(DetectedName(d), "binary");
    }
    // TAB, VT, FF, the DOS end of file and ESC are text's own.
    const Detection text = DetectInEveryCut(
        Encode("Съешь же ещё этих мягких французских булок,\tда выпей чаю.\f\x1B[0m\x0B\x1A", SourceEncoding::kKoi8r));
    EXPECT_EQ(text.form, TextForm::kEightBit);
    EXPECT_EQ(text.encoding, SourceEncoding::kKoi8r);
}

TEST(Detector, EightBitTextThatReadsAsNoRussianIsUnknownWithABestGuess) {
    const std::string german = Convert(
        "Über die Brücke gehen wir später, für Mädchen und Jungen gleichermaßen schön.\n", "UTF-8", "ISO-8859-1");
    const std::string greek =
        Convert("Η αποθήκευση του αρχείου απέτυχε, επειδή ο δίσκος είναι γεμάτος. Δοκιμάστε ξανά αργότερα.\n", "UTF-8",
                "ISO-8859-7");
    for (const std::string& bytes : {german, greek}) {
        const Detection d = DetectInEveryCut(bytes);
        EXPECT_EQ(d.form, TextForm::kUnknown);
        EXPECT_FALSE(d.sure);
        EXPECT_EQ(DetectedName(d), "unknown");
    }
}

TEST(Detector, UkrainianInKoi8uOrCp1125IsNoTextOfTheFive) {
    // They read as KOI8-R and CP866 but for Ukrainian's own letters, which those read as
    // pseudo-graphics, as ў after a consonant or as a sign.
    const struct {
        const char* text;
        const char* encoding;
    } kTexts[] = {
        {"Налаштування збережено. Відкрийте вкладку знову, щоб побачити зміни.\n", "KOI8-U"},
        {"Ґанок і сад: є що показати.\n", "KOI8-U"},
        {"Налаштування збережено. Відкрийте вкладку знову, щоб побачити зміни.\n", "CP1125"},
        {"Хочете побачити тут свої вкладки з інших пристроїв?\n", "CP1125"},
    };
    for (const auto& [text, encoding] : kTexts) {
        const Detection d = DetectInEveryCut(Convert(text, "UTF-8", encoding));
        EXPECT_EQ(d.form, TextForm::kUnknown) << text << " in " << encoding << " as " << DetectedName(d);
        EXPECT_FALSE(d.sure);
    }
}

TEST(Detector, AFewWordsOfAnotherScriptAmongEnglishAreJudgedByTheirLetters) {
    // Hebrew reads as letters of no Russian words ("дчебх ма роца" in Windows-1251), which
    // the letter pairs alone, among so much Latin, take for Russian.
    const std::string text =
        "The module could not be loaded because its path is not valid.\n"
        "Check the settings of the extension and try again later.\n"
        "הקובץ לא נמצא\n"
        "The file was saved in the folder you chose, and it can be opened now.\n"
        "Close the window to go back to the list of the files.\n";
    for (const char* encoding : {"ISO-8859-8", "CP1255"}) {
        const Detection d = DetectInEveryCut(Convert(text, "UTF-8", encoding));
        EXPECT_FALSE(d.sure) << encoding << " as " << DetectedName(d);
    }
}

TEST(Detector, GreekWithoutAccentsIsNeverSure) {
    // KOI8-R reads it by its sounds, in capitals or, for Greek capitals, in small letters,
    // and its letter pairs look Russian enough at any length.
    const std::string text =
        "Η αποθηκευση του αρχειου απετυχε, επειδη ο δισκος ειναι γεματος. Δοκιμαστε ξανα αργοτερα η "
        "επιλεξτε αλλο φακελο για την αποθηκευση των αρχειων σας. Οι ρυθμισεις του λογαριασμου σας δεν "
        "αλλαξαν.";
    const std::string capitals =
        "Η ΑΠΟΘΗΚΕΥΣΗ ΤΟΥ ΑΡΧΕΙΟΥ ΑΠΕΤΥΧΕ, ΕΠΕΙΔΗ Ο ΔΙΣΚΟΣ ΕΙΝΑΙ ΓΕΜΑΤΟΣ. ΔΟΚΙΜΑΣΤΕ ΞΑΝΑ ΑΡΓΟΤΕΡΑ Η "
        "ΕΠΙΛΕΞΤΕ ΑΛΛΟ ΦΑΚΕΛΟ ΓΙΑ ΤΗΝ ΑΠΟΘΗΚΕΥΣΗ ΤΩΝ ΑΡΧΕΙΩΝ ΣΑΣ. ΟΙ ΡΥΘΜΙΣΕΙΣ ΤΟΥ ΛΟΓΑΡΙΑΣΜΟΥ ΣΑΣ ΔΕΝ "
        "ΑΛΛΑΞΑΝ.";
    // A longer file is judged by its start, here Latin alone.
    const std::string afterLatin =
        "Mozilla Firefox, Thunderbird and SeaMonkey: the programs of the Mozilla Foundation\n"
        "ΑΠΟ ΤΟΝ ΙΣΤΟΤΟΠΟ ΤΟΥ ΠΡΟΓΡΑΜΜΑΤΟΣ\n";
    // And by its start still where its few letters stand further on ("ЦЕЛАТОР ТО").
    const std::string amongLatin =
        "The settings were saved and the window can be closed now. Open the list of the files to "
        "see them all. Close the \nγεματος το\nndow can be closed now. Open the list of the files to see "
        "them all. Close the window to go back to the list. Press Enter to open the selected file.";
    // Its start reads as Russian words ("СТОМ ИСТОТОПО"), but Russian this long would hold
    // a letter that such Greek never reads as.
    std::string russianLooking;
    for (int i = 0; i < 5; ++i) russianLooking += "στον ιστοτοπο ";
    // Short, its small letters alone, which KOI8-R reads as capitals: "АПОДЕВЕСТЕ", "ПОТЕ ДЕМ".
    for (const std::string& greek :
         {text, capitals, afterLatin, amongLatin, russianLooking, std::string("αποδεχεστε"), std::string("ποτε δεν")}) {
        const Detection d = DetectInEveryCut(Convert(greek, "UTF-8", "ISO-8859-7"));
        EXPECT_FALSE(d.sure) << greek << " as " << DetectedName(d);
    }
    // Windows-1253 has its quotes, dashes and ellipsis below 0xA0, which KOI8-R reads as
    // pseudo-graphics beside the letters.
    const std::string windows1253 =
        "Κληθηκε μια αγνωστη λειτουργια επεκτασης XPath.\n"
        "Αποτυχια ληψης XPath: ‘)’ αναμενομενο:\n"
        "Αποτυχια αναλυσης XPath: μη εγκυρος αξονας:\n"
        "Αποτυχια αναλυσης XPath: αναμενοταν Name η Nodetype ελεγχος:\n"
        "Αποτυχια ληψης XPath: ‘]’ αναμενομενο:\n";
    const Detection d = DetectInEveryCut(Convert(windows1253, "UTF-8", "CP1253"));
    EXPECT_FALSE(d.sure) << DetectedName(d);
}

TEST(Detector, ShortTextOfOtherLanguagesIsNeverSure) {
    const char* const texts[][2] = {
        // Greek reads as KOI8-R in capitals with small accented vowels, or as letters in
        // Mac Cyrillic and ISO 8859-5 that pair as Russian now and then.
        {"Το αρχείο είναι", "ISO-8859-7"},
        {"ΚΑΙ ΑΠΟΛΑΥΣΤΕ ΜΙ", "ISO-8859-7"},
        {"σε μια τιμή εκτ", "ISO-8859-7"},
        {"να αποθηκευτεί", "ISO-8859-7"},
        // Without accents Greek reads as KOI8-R in capitals alone, which pair as Russian
        // capitals do.
        {"και στον ιστοτοπ", "ISO-8859-7"},
        {"απο τον χρηστη", "ISO-8859-7"},
        // Two letters make a word in some reading.
        {"το { $hostname }", "ISO-8859-7"},
        // Each pair of letters is Russian enough, but the letters make no Russian words
        // ("ден хрпуфзсяжей", "СТОМ КОЦАЯИАСЛЭ").
        {"δεν υποστηρίζει ", "ISO-8859-7"},
        {"ευρετηρίων ή ημε", "ISO-8859-7"},
        {"στον λογαριασμό ", "ISO-8859-7"},
        {"αυτόν τον ιστότο", "ISO-8859-7"},
        {"HTML δηλώθηκε με σύνταξη δήλωσης", "ISO-8859-7"},
        // Greek in capitals, or without accents, reads as KOI8-R letter by letter by its
        // sounds, in one case: "поу евете епикенеи", "ДЕМ СУМЕВИСЕ СТО".
        {"ΠΟΥ ΕΧΕΤΕ ΕΠΙΛΕΞΕΙ", "ISO-8859-7"},
        {"ΙΣΤΟΤΟΠΩΝ ΣΤΟΝ ΔΙΚΤΥΑΚΟ", "ISO-8859-7"},
        {"δεν συνεχισε στο", "ISO-8859-7"},
        {"με τον αποστολεα", "ISO-8859-7"},
        {"απο τον ιστοτοπο", "ISO-8859-7"},
        {"ΑΠΟ ΤΟΝ ΙΣΤΟΤΟΠΟ", "ISO-8859-7"},
        {"ΣΤΟΝ ΙΣΤΟΤΟΠΟ ΤΟ", "ISO-8859-7"},
        {"στον ιστοτοπο", "ISO-8859-7"},
        {"στο ιδιο", "ISO-8859-7"},
        // Its borrowed words end where its own never do: "ЕЙ ТЫМ", "ТО СТУК ТОУ ФОУЛ".
        {"εκ των", "ISO-8859-7"},
        {"το στυλ του ζουμ", "ISO-8859-7"},
        // A σ typed for the final ς, an abbreviation: "ЕИЛАСТЕ СТО СПИТИ ТГС", "СЕ дех ТОМ".
        {"ειμαστε στο σπιτι τησ γιαγιασ", "ISO-8859-7"},
        {"σε ΔΕΘ τον", "ISO-8859-7"},
        // Its commonest words alone read as Russian syllables: "ТО МА ПО", "том ме".
        {"το να πο", "ISO-8859-7"},
        {"ΤΟΝ ΜΕ", "ISO-8859-7"},
        // ό, ύ and ώ read as the capitals Э, Щ and Ч among the others: "ЦИА ТОМ ИСТЭТОПО".
        {"για τον ιστότοπο", "ISO-8859-7"},
        {"ιστότοπος", "ISO-8859-7"},
        // A file that ends in such a vowel after a capital ends in no Russian word begun.
        {"ιστότοπος θα πρέ", "ISO-8859-7"},
        // Words of Russian, or their stems, read among others: "спити ауто" ("спит"), "т╨пота",
        // "СШЧЭС сёїхпс" in ISO 8859-5 beside Windows-1251's "БИЗНБ бсчеЯб".
        {"ΣΠΙΤΙ ΑΥΤΟ", "ISO-8859-7"},
        {"ΤΊΠΟΤΑ", "ISO-8859-7"},
        {"ΑΘΗΝΑ αρχεία", "ISO-8859-7"},
        // Latin text is no UTF-16 of ideographs, whatever its letters make as units.
        {"Activer le débog", "ISO-8859-1"},
    };
    for (const auto& [text, encoding] : texts) {
        const Detection d = DetectInEveryCut(Convert(text, "UTF-8", encoding));
        EXPECT_FALSE(d.sure) << text << " as " << DetectedName(d);
        EXPECT_NE(d.form, TextForm::kUtf16Le) << text;
        EXPECT_NE(d.form, TextForm::kUtf16Be) << text;
    }
}

TEST(Detector, ShortRussianInLettersThatGreekAlsoHasIsSure) {
    // Every byte of these is a Greek letter in ISO 8859-7 as well.
    // The last is as long as Greek that is never sure, but its Р stands inside words, where
    // Greek's final sigma never does. Some are held to a looser letter model than Greek:
    // a capital before a small letter is no Greek (its capitals are KOI8-R's small
    // letters), nor is a small э (an accented ά among Greek's small letters).
    for (const char* text : {"сегодня тепло", "Каталог пакетов", "новая папка", "СКОЛЬКО СТОИТ",
                             "ПРОГРАММА УСТАНОВКИ ПАКЕТОВ ДЛЯ ОПЕРАЦИОННОЙ СИСТЕМЫ ДЕБИАН", "Лопе де Вега",
                             "Олжас Сулейменов", "экономики", "это вымысел, а", "ЧТО ЭТО ТАКОЕ"})
        ExpectSureIn(text, SourceEncoding::kKoi8r);
}

TEST(Detector, ShortTextThatCannotBeGreekIsSureWithoutRussianWords) {
    // Names, cut words and Ukrainian make no Russian words; Greek in ISO 8859-7 or
    // Windows-1253 never holds the byte of я in Windows-1251, в in ISO 8859-5, р in KOI8-R
    // or О in Mac Cyrillic.
    const std::pair<const char*, SourceEncoding> texts[] = {
        {"шифрування, яке ", SourceEncoding::kWindows},
        {"- театр... военн", SourceEncoding::kIso88595},
        {"\t\t-- Р. Фрост\n%\n", SourceEncoding::kKoi8r},
        {"Ол май траффик с", SourceEncoding::kMacintosh},
        // CP866's а-п are Greek's signs: text that is half signs is no Greek.
        {"диапазона ячеек ", SourceEncoding::kDos},
        {"= Сингапур\nregio", SourceEncoding::kDos},
        // KOI8-R's ч is Greek's ή, its е Greek's Ε: Greek sets no capital after a small letter.
        {"диапазонов ячеек", SourceEncoding::kKoi8r},
    };
    for (const auto& [text, encoding] : texts) ExpectSureIn(text, encoding);
}

TEST(Detector, TwoTextsInTwoEncodingsJoinedAreNeverSure) {
    const std::string paragraph =
        "Съешь же ещё этих мягких французских булок, да выпей чаю. Широкая электрификация южных губерний даст "
        "мощный толчок подъёму сельского хозяйства. Любя, съешь щипцы, - вздохнёт мэр, - кайф жгуч.\n";
    std::string longer;
    while (longer.size() < 6000) longer += paragraph;
    const struct {
        std::string text, then;
        SourceEncoding first, second;
    } cases[] = {
        {paragraph, paragraph, SourceEncoding::kWindows, SourceEncoding::kMacintosh},
        {paragraph, paragraph, SourceEncoding::kDos, SourceEncoding::kKoi8r},
        // Parts longer than the bytes kept at each end.
        {longer, longer, SourceEncoding::kMacintosh, SourceEncoding::kWindows},
        // Joined far from the middle.
        {paragraph + paragraph + paragraph, paragraph, SourceEncoding::kWindows, SourceEncoding::kMacintosh},
        {paragraph, paragraph + paragraph + paragraph + paragraph, SourceEncoding::kKoi8r, SourceEncoding::kWindows},
    };
    for (const auto& c : cases) {
        const std::string first = Encode(c.text, c.first), second = Encode(c.then, c.second);
        ExpectSureIn(c.text.c_str(), c.first);
        ExpectSureIn(c.then.c_str(), c.second);
        const Detection joined = DetectInEveryCut(first + second);
        EXPECT_FALSE(joined.sure) << NameOf(c.first) << " + " << NameOf(c.second);
        // The refusal names the two, unless the whole reads as no Russian at all.
        if (joined.form == TextForm::kEightBit) {
            const std::pair<SourceEncoding, SourceEncoding> named = {joined.encoding, joined.runnerUp};
            EXPECT_TRUE(named == std::pair(c.first, c.second) || named == std::pair(c.second, c.first))
                << NameOf(joined.encoding) << ", " << NameOf(joined.runnerUp);
        }
    }
}

TEST(Detector, LinesOfAnotherEncodingBetweenTwoPartsAreNeverSure) {
    const std::string part =
        "Чтобы вставить таблицу, выберите в меню пункт Вставка и затем Таблица. Откроется окно.\n"
        "После этого можно менять ширину столбцов, перетаскивая их границы мышью.\n";
    const std::string lines = "Эти строки вставлены из другого файла,\nи их буквы читаются иначе.\n";
    for (const auto& [outer, inner] : {std::pair{SourceEncoding::kWindows, SourceEncoding::kDos},
                                       std::pair{SourceEncoding::kKoi8r, SourceEncoding::kWindows},
                                       std::pair{SourceEncoding::kMacintosh, SourceEncoding::kIso88595}}) {
        const std::string outerPart = Encode(part + part, outer);
        const Detection d = DetectInEveryCut(outerPart + Encode(lines, inner) + outerPart);
        EXPECT_FALSE(d.form == TextForm::kEightBit && d.sure) << NameOf(outer) << " around " << NameOf(inner);
    }
}

TEST(Detector, Utf8WordsBesideEightBitTextAreNeverSure) {
    const std::string text = "В этом файле записаны заметки о работе программы и о том, как она читает тексты.\n";
    std::string many;
    for (int i = 0; i < 60; ++i) many += text;  // the UTF-8 beyond the kept start
    const struct {
        std::string bytes;
        SourceEncoding encoding;
    } mixed[] = {
        {Encode(many, SourceEncoding::kDos) + "Последняя строка.\n", SourceEncoding::kDos},
        {Encode(many, SourceEncoding::kWindows) + "Да.\n", SourceEncoding::kWindows},
        {"Заголовок\n" + Encode(many, SourceEncoding::kKoi8r), SourceEncoding::kKoi8r},
    };
    for (const auto& [bytes, encoding] : mixed) {
        const Detection d = DetectInEveryCut(bytes);
        EXPECT_EQ(d.encoding, encoding);
        EXPECT_FALSE(d.sure);
        EXPECT_EQ(d.runnerUp, SourceEncoding::kUtf8) << NameOf(encoding);
    }
    // Windows-1251's Р and С before Ё and a quote are no UTF-8 word.
    ExpectSureIn("«БЕРЁЗА И ВСЁ»", SourceEncoding::kWindows);
}

TEST(Detector, DataWhoseBytesReadAsLettersIsNeverSure) {
    // Pixels of an image, red, green, blue and an opaque alpha: Windows-1251 reads them as
    // one long word ending letters in я, "дмтяенсяжорязппя", "оооямммяоооямммя".
    std::string gradient, stripes, bitmapRows;
    for (int i = 0; i < 4; ++i) {
        gradient += {static_cast<char>(0xE4 + i), static_cast<char>(0xEC + i), static_cast<char>(0xF2 - i), '\xFF'};
        stripes += i % 2 == 0 ? "\xEE\xEE\xEE\xFF" : "\xEC\xEC\xEC\xFF";
        // Rows of a bitmap of 256 colours: runs of a colour, read as one letter over and over.
        bitmapRows +=
            std::string(24, '\xC1') + std::string(8, '\xD5') + std::string(16, '\x8B') + std::string(16, '\xC1');
    }
    for (const std::string& bytes : {gradient, stripes, bitmapRows}) {
        const Detection d = DetectInEveryCut(bytes);
        EXPECT_FALSE(d.form == TextForm::kEightBit && d.sure) << NameOf(d.encoding);
    }
}

TEST(Detector, ShortRussianIsSureWhateverWordsTheTrainingTextLacks) {
    const std::pair<const char*, SourceEncoding> texts[] = {
        // A file begins at any word, not as the training files begin.
        {"тексте", SourceEncoding::kWindows},
        {"шапка", SourceEncoding::kWindows},
        {"таблица", SourceEncoding::kKoi8r},
        {"ширина", SourceEncoding::kDos},
        {"щёлкните", SourceEncoding::kIso88595},
        // Letters that no training text holds together ("яч" at a word's start, "иап", "агм")
        // cost no more than a floor, and little after letters that many others follow: they
        // are as often a word that the training text lacks.
        {"ячейка", SourceEncoding::kDos},
        {"ячейка", SourceEncoding::kIso88595},
        {"диапазонов", SourceEncoding::kWindows},
        {"фрагмент", SourceEncoding::kIso88595},
        // Nor where every byte may be Greek, which KOI8-R reads in words that look Russian: a
        // letter whose context many letters follow in the training text is not unlikely there.
        {"диалоговом окне,", SourceEncoding::kKoi8r},
        {"цвете, оттенках ", SourceEncoding::kKoi8r},
        {"или текст в пуст", SourceEncoding::kKoi8r},
        {"библиотеке", SourceEncoding::kKoi8r},
        {"модуля", SourceEncoding::kKoi8r},
    };
    for (const auto& [text, encoding] : texts) ExpectSureIn(text, encoding);
}

TEST(Detector, ShortTextInWordsThatTheTrainingTextHasIsSure) {
    const std::pair<const char*, SourceEncoding> texts[] = {
        // Mac Cyrillic reads a quote before a word ("«десь"), or Ё for its first letter.
        {"Здесь можно", SourceEncoding::kWindows},
        {"Электронной почты", SourceEncoding::kWindows},
        // Windows-1251 reads a quote before it ("“становить").
        {"Установить флажок", SourceEncoding::kMacintosh},
        // Runs of letters that the letter model finds rare, in words that the text has, or in
        // other forms of its words.
        {"ДИАЛОГОВОЕ ОКНО", SourceEncoding::kKoi8r},
        {"цифры", SourceEncoding::kDos},
        {"ДИАЛОГОВОМ ОКНЕ", SourceEncoding::kKoi8r},
        {"столбцу", SourceEncoding::kKoi8r},
        // Pairs rarer than sure answers take, in words whose stems the text has.
        {"таблицы.", SourceEncoding::kKoi8r},
        {"ШРИФТЫ.\nTHE FOLLOWING FIELDS CAN ONLY BE INSERTED IF THE CORRESP", SourceEncoding::kIso88595},
    };
    for (const auto& [text, encoding] : texts) ExpectSureIn(text, encoding);
}

TEST(Detector, OneWordThatThePairsLeadLittleIsSettledByItsLetters) {
    // Small letters of Windows-1251 are capitals in KOI8-R, and the reverse: the other
    // reading is a word in capitals, which the pairs favour, but no Russian word.
    const std::pair<const char*, SourceEncoding> words[] = {
        {"допущенную", SourceEncoding::kWindows},
        {"семье", SourceEncoding::kWindows},
        {"деревне", SourceEncoding::kKoi8r},
        // Mac Cyrillic reads "Ётот": the letter model takes its Ё for Е, at the cost of an Ё.
        {"Этот", SourceEncoding::kWindows},
        // The pairs lead by a third of what they must: the letters make up the rest.
        {"переменную опред", SourceEncoding::kKoi8r},
    };
    for (const auto& [word, encoding] : words) ExpectSureIn(word, encoding);
    // Nor the other way: "Юра" in Windows-1251 is "ёра" in Mac Cyrillic, whose pairs lead a
    // little and whose letter model takes its ё for е.
    EXPECT_FALSE(DetectInEveryCut(Encode("Юра", SourceEncoding::kWindows)).sure);
}

TEST(Detector, WordsThatAnotherReadingMakesTooAreNotSureOnTheirLetterPairs) {
    // Small letters of KOI8-R are capitals in Windows-1251, whose pairs score a little
    // better: "верю" is "ЧЕТА", "фермер" "ЖЕТНЕТ". The pairs put CP866's pseudo-graphics
    // between the two for "хлеб" ("ИМЕВ") and "тюрьме".
    for (const char* word : {"верю", "фермер", "мною", "сфере", "рецепт", "хлеб", "тюрьме"}) {
        const Detection d = DetectInEveryCut(Encode(word, SourceEncoding::kKoi8r));
        if (d.encoding != SourceEncoding::kKoi8r) {
            EXPECT_FALSE(d.sure) << word << " as " << DetectedName(d);
            EXPECT_EQ(d.runnerUp, SourceEncoding::kKoi8r) << word;  // the refusal names the right one
        }
    }
    // The same letters in another case are for the pairs to judge: Mac Cyrillic's я is
    // Windows-1251's Я.
    for (const char* word : {"тебя", "семья"}) ExpectSureIn(word, SourceEncoding::kMacintosh);
}

TEST(Detector, AReadingWithACapitalAfterASmallLetterIsNoRivalOnItsLetters) {
    // Mac Cyrillic's ё is Windows-1251's Ю: "её" reads as "еЮ", and "ею" is a word too.
    for (const char* text : {"её там, где хоти", "всю её сущность."}) ExpectSureIn(text, SourceEncoding::kMacintosh);
    // Its no-break space is Windows-1251's К, inside a word there ("поКценным"), where the
    // pairs lead by less than they must.
    for (const char* text : {"оплата по\u00a0ценным бум", "цена за\u00a0единицу т"})
        ExpectSureIn(text, SourceEncoding::kMacintosh);
}

TEST(Detector, ShortUkrainianWithTheLatinIWhereTheEncodingLacksItIsSure) {
    // KOI8-R and CP866 have no і: people write the Latin i, which the letter model
    // would otherwise take for the end of a word, and whose pairs with the letters beside
    // it Russian seldom has; nor does Greek read as KOI8-R hold it inside a word.
    for (const char* text :
         {"Вiдкрити у новiй вкладцi", "Зберегти змiни?", "Сiль i цукор", "поштi листi новi вкладцi iнструм",
          "сертифiкат як вi", "вiдхилено, оскiл", "нацiснiце на яе."}) {
        for (SourceEncoding encoding : {SourceEncoding::kKoi8r, SourceEncoding::kDos}) ExpectSureIn(text, encoding);
    }
}

TEST(Detector, UkrainianWithTheLatinIOverAWholeFileIsSure) {
    // Past the first 64 bytes the Latin i inside words is counted by the pairs it makes.
    const char* const text =
        "Азiя/Кiр\nАзiя/Томськ\nЕвропа/Кiров\nАнтарктика/Девiс\nАнтарктика/Кейсi\nАфрика/Нiамей\n"
        "Европа/Мiнськ\nЕвропа/Вiльнюс\nВиберiть свiй часовий пояс зi списку нижче.\n";
    for (SourceEncoding encoding : {SourceEncoding::kKoi8r, SourceEncoding::kDos}) ExpectSureIn(text, encoding);
}

TEST(Detector, ShortUkrainianAndBelarusianLettersAtAWordsStartOrInTheirOwnEncodingsAreSure) {
    // Each і, ї, є or ў inside a word costs its pairs with the letters beside it; Greek read
    // as Windows-1251 or Mac Cyrillic has accented capitals and signs in those bytes, never
    // between two small letters. The Latin I for І begins words too.
    const std::pair<const char*, SourceEncoding> texts[] = {
        {"пояс\nIнше 1\nIнше", SourceEncoding::kDos},     {"Клацніть, щоб пе", SourceEncoding::kWindows},
        {"загрузіць ‘%1$S’", SourceEncoding::kWindows},   {"ў\u00a0вашай гісторыі", SourceEncoding::kWindows},
        {"після “frameset”", SourceEncoding::kMacintosh}, {"мої друзі їхали до Києва", SourceEncoding::kWindows},
    };
    for (const auto& [text, encoding] : texts) ExpectSureIn(text, encoding);
}

TEST(Detector, Utf8AndUtf16OfAnyScriptByTheirStructure) {
    const char* const texts[] = {
        "Le système a été mis à jour ; redémarrez l'ordinateur.\n",
        "Το αρχείο (файл) δεν βρέθηκε.\n",
        "הקובץ לא נמצא (файл не найден).\n",
        "Ֆայլը չի գտնվել։\n",
        "του προγράμματος",  // short, and in Mac Cyrillic letters of other languages beside capitals
        "无法打开文件 (не открыть)。\n",
        "截图\n截图, 截屏, 屏幕截图,",  // ideographs repeated, with low bytes that are controls
        "파일을 열 수 없습니다.\n",
        "ЧЧ",  // one letter twice is a word, not a table
        ".\n├── docs\n│   └── readme.txt\n└── src\n",
    };
    for (const char* text : texts) {
        const std::string le = Convert(text, "UTF-8", "UTF-16LE"), be = Convert(text, "UTF-8", "UTF-16BE");
        EXPECT_EQ(DetectInEveryCut(text).form, TextForm::kUtf8) << text;
        EXPECT_EQ(DetectInEveryCut(le).form, TextForm::kUtf16Le) << text;
        EXPECT_EQ(DetectInEveryCut(be).form, TextForm::kUtf16Be) << text;
        EXPECT_EQ(DetectInEveryCut("\xEF\xBB\xBF" + std::string(text)).form, TextForm::kUtf8) << text;
        EXPECT_EQ(DetectInEveryCut("\xFF\xFE" + le).form, TextForm::kUtf16Le) << text;
        EXPECT_EQ(DetectInEveryCut("\xFE\xFF" + be).form, TextForm::kUtf16Be) << text;
    }
}

TEST(Detector, FewIdeographsBesideCyrillicInUtf16AreNoData) {
    // Their low bytes are ASCII, as data's may be, but the zero bytes keep to one parity.
    for (const char* order : {"UTF-16LE", "UTF-16BE"}) {
        const Detection d = Detect(Convert("特权页 (Гра", "UTF-8", order));
        EXPECT_NE(d.form, TextForm::kBinary) << order;
        EXPECT_TRUE(d.form != TextForm::kEightBit || !d.sure) << order;
    }
}

TEST(Detector, ResultCanBeAskedWhileFeedingGoesOn) {
    Detector detector;
    detector.Feed(Bytes("plain "));
    EXPECT_EQ(detector.Verdict().form, TextForm::kAscii);
    detector.Feed(Bytes(Encode("Съешь же ещё этих мягких французских булок", SourceEncoding::kKoi8r)));
    EXPECT_EQ(detector.Verdict().encoding, SourceEncoding::kKoi8r);
}

}  // namespace
}  // namespace velmora
