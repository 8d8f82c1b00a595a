"""The Russian text the encoding detector is trained and measured on, shared by
scripts/train-detector and scripts/evaluate-detector.

The text comes from three Debian packages only: fortunes-ru, debian-faq-ru and
maint-guide-ru. Each file goes wholly to one part, chosen by a hash of its path:
"train" (the model's counts), "dev" (for choosing the margin and the prior by hand)
or "test" (held out: scripts/evaluate-detector measures on it beside other packages).
"""

import glob
import hashlib
import html
import html.parser
import os
import random
import re
import subprocess
import sys

PACKAGES = ("fortunes-ru", "debian-faq-ru", "maint-guide-ru")

SOURCES = (
    ("fortunes-ru", "/usr/share/games/fortunes/ru/*"),
    ("debian-faq-ru", "/usr/share/doc/debian/FAQ/ru/*.ru.html"),
    ("maint-guide-ru", "/usr/share/doc/maint-guide-ru/html/*.ru.html"),
)

# The five 8-bit encodings in the engine's order (Encoding 0-4), as Python's codecs.
CODECS = ("cp866", "cp1251", "mac_cyrillic", "koi8_r", "iso8859_5")
NAMES = ("DOS", "Windows", "Macintosh", "KOI8-R", "ISO8859-5")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def install(packages):
    """Installs the Debian packages that are missing, as root or through sudo."""
    missing = [p for p in packages
               if subprocess.run(["dpkg-query", "-W", "-f=${Status}", p], capture_output=True,
                                 text=True).stdout.find("install ok installed") < 0]
    if not missing:
        return
    print("Installing: " + " ".join(missing), file=sys.stderr)
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(sudo + ["apt-get", "update", "-qq"], check=True, env=env)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends"] + missing,
                   check=True, env=env)


class _TextOfHtml(html.parser.HTMLParser):
    """The visible text of a page, one line per block."""

    BLOCKS = {"p", "div", "br", "li", "tr", "h1", "h2", "h3", "h4", "pre", "dt", "dd", "title", "table"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts, self.skip = [], 0

    def handle_starttag(self, tag, attrs):
        if tag in ("script", "style"):
            self.skip += 1
        elif tag in self.BLOCKS:
            self.parts.append("\n")

    def handle_endtag(self, tag):
        if tag in ("script", "style"):
            self.skip = max(0, self.skip - 1)
        elif tag in self.BLOCKS:
            self.parts.append("\n")

    def handle_data(self, data):
        if not self.skip:
            self.parts.append(data)


def _read_text(path):
    with open(path, "rb") as f:
        text = f.read().decode("utf-8", errors="replace").replace("\r\n", "\n")
    if path.endswith(".html"):
        parser = _TextOfHtml()
        parser.feed(text)
        text = html.unescape("".join(parser.parts))
        lines = (re.sub(r"[ \t]+", " ", line).strip() for line in text.split("\n"))
        text = "\n".join(line for line in lines if line) + "\n"
    return text


def part_of(name):
    """train, dev or test: a fixed function of the file's name."""
    bucket = int(hashlib.sha1(name.encode()).hexdigest(), 16) % 10
    return "test" if bucket < 2 else "dev" if bucket == 2 else "train"


def files():
    """(package, name, part, text) for every file of the three packages."""
    install(PACKAGES)
    result = []
    for package, pattern in SOURCES:
        for path in sorted(glob.glob(pattern)):
            if os.path.islink(path) or path.endswith((".dat", ".u8")) or not os.path.isfile(path):
                continue
            name = package + "/" + os.path.basename(path)
            result.append((package, name, part_of(name), _read_text(path)))
    return result


# What stands for a character that an encoding lacks, as a person typing in it would write.
FALLBACK = {
    "«": '"', "»": '"', "„": '"', "“": '"', "”": '"', "‘": "'", "’": "'", "‚": "'",
    "–": "-", "—": "-", "‑": "-", "−": "-", "…": "...", "\u00a0": " ", "№": "N",
    "•": "*", "·": "*", "©": "(c)", "®": "(R)", "™": "(TM)", "×": "x", "→": "->", "←": "<-",
    "\u200b": "", "\ufeff": "", "\u00ad": "",
    "і": "i", "І": "I", "ї": "i", "Ї": "I", "є": "е", "Є": "Е", "ґ": "г", "Ґ": "Г", "ў": "у", "Ў": "У",
    "─": "-", "═": "=", "│": "|", "║": "|", "█": "#", "▒": "#", "░": ".",
    **{corner: "+" for corner in "┌┐└┘├┤┬┴┼╔╗╚╝╠╣╦╩╬╟╢"},
}


def render(text, codec):
    """The text as a person would write it in the encoding: characters it lacks become
    their usual stand-ins, and any others a question mark."""
    out = []
    for ch in text:
        try:
            ch.encode(codec)
            out.append(ch)
        except UnicodeEncodeError:
            stand_in = FALLBACK.get(ch, "?")
            try:
                stand_in.encode(codec)
            except UnicodeEncodeError:
                stand_in = "?"
            out.append(stand_in)
    return "".join(out)


def typographic(text, rng=None):
    """Dashes, guillemets and curly quotes where plain text has hyphens and straight quotes;
    with rng, a spaced dash is now and then an en dash, as much typed text has it, and a
    double quote now and then „low“ or “curly”, by the quoted text's length, and an ellipsis
    for three dots."""
    text = re.sub(r" -+ ", lambda _: " – " if rng and rng.random() < 0.3 else " — ", text)
    if rng:
        text = text.replace("...", "…")
    text = re.sub(r"(\d)-(\d)", "\\1–\\2", text)
    quotes = ("„", "“"), ("“", "”"), ("«", "»"), ("«", "»"), ("«", "»"), ("«", "»")
    text = re.sub(r'"([^"\n]{1,200})"',
                  lambda m: "{0}{2}{1}".format(*quotes[len(m.group(1)) % len(quotes) if rng else 2], m.group(1)),
                  text)
    return re.sub(r"'([^'\n]{1,200})'", "“\\1”", text)


def with_nbsp(text):
    """No-break spaces after short words and numbers and before dashes, as typesetters put them."""
    text = re.sub(r"(?<!\w)(\w{1,2}) (?=\w)", "\\1\u00a0", text)
    text = re.sub(r"(\d) (?=\w)", "\\1\u00a0", text)
    return re.sub(r" (?=[—–-] )", "\u00a0", text)


VOWELS = "аеёиоуыэюяіїєў"
# Spelling rules that turn Russian words towards Belarusian and Ukrainian ones; each a
# pattern over small letters, its replacement and how often it applies.
BELARUSIAN = (
    ("щ", "шч", 1.0), ("ъ", "'", 1.0), ("(?<=[жшчцр])и", "ы", 1.0), ("(?<=[жшчр])е", "э", 1.0),
    ("(?<=р)я", "а", 1.0), ("(?<=р)ь", "", 1.0), ("т(?=[ьиеяёю])", "ц", 1.0), ("д(?=[ьиеяёю])", "дз", 1.0),
    ("и", "і", 1.0), ("(?<=[" + VOWELS + "])у", "ў", 1.0), ("(?<=[" + VOWELS + "] )у", "ў", 1.0), ("(?<=[" + VOWELS + "])в(?![" + VOWELS + "])", "ў", 1.0),
    ("(?<=\\w)о", "а", 0.4), ("(?<=\\w)е", "я", 0.1),
)
UKRAINIAN = (
    ("ъ", "'", 1.0), ("ё", "ьо", 1.0), ("и", "і", 0.8), ("ы", "и", 1.0), ("э", "е", 1.0),
    ("(?<![\\w'])е", "є", 0.6), ("(?<=[" + VOWELS + "'])е", "є", 0.6), ("(?<=[" + VOWELS + "'])і", "ї", 0.7),
    ("ться\\b", "тися", 0.5), ("ть\\b", "ти", 0.5), ("о(?=[бвгджзклмнпрстфхцчш]\\b)", "і", 0.3),
    ("г", "ґ", 0.03),
)


# Russian words that Belarusian and Ukrainian say otherwise, the commonest: pronouns,
# prepositions, conjunctions, particles, forms of "быть" and some adverbs.
KINDRED_WORDS = {
    "что": ("што", "що"), "это": ("гэта", "це"), "этот": ("гэты", "цей"), "эта": ("гэтая", "ця"),
    "эти": ("гэтыя", "ці"), "или": ("або", "або"), "если": ("калі", "якщо"), "также": ("таксама", "також"),
    "тоже": ("таксама", "теж"), "как": ("як", "як"), "когда": ("калі", "коли"), "который": ("які", "який"),
    "которая": ("якая", "яка"), "которые": ("якія", "які"), "которое": ("якое", "яке"),
    "только": ("толькі", "тільки"), "есть": ("ёсць", "є"), "нет": ("няма", "немає"), "можно": ("можна", "можна"),
    "нужно": ("трэба", "потрібно"), "будет": ("будзе", "буде"), "будут": ("будуць", "будуть"),
    "все": ("усе", "усі"), "всё": ("усё", "усе"), "его": ("яго", "його"), "её": ("яе", "її"), "она": ("яна", "вона"),
    "они": ("яны", "вони"), "он": ("ён", "він"), "их": ("іх", "їх"), "от": ("ад", "від"),
    "при": ("пры", "при"), "через": ("праз", "через"), "после": ("пасля", "після"), "перед": ("перад", "перед"),
    "между": ("паміж", "між"), "под": ("пад", "під"), "по": ("па", "по"), "в": ("у", "в"),
    "со": ("са", "зі"), "к": ("да", "до"), "о": ("пра", "про"), "об": ("пра", "про"), "и": ("і", "і"),
    "но": ("але", "але"), "уже": ("ужо", "вже"), "ещё": ("яшчэ", "ще"), "еще": ("яшчэ", "ще"),
    "очень": ("вельмі", "дуже"), "здесь": ("тут", "тут"), "где": ("дзе", "де"), "куда": ("куды", "куди"),
    "почему": ("чаму", "чому"), "потому": ("таму", "тому"), "чтобы": ("каб", "щоб"), "ли": ("ці", "чи"),
    "был": ("быў", "був"), "была": ("была", "була"), "было": ("было", "було"), "были": ("былі", "були"),
    "быть": ("быць", "бути"), "может": ("можа", "може"), "могут": ("могуць", "можуть"),
    "сейчас": ("зараз", "зараз"), "теперь": ("цяпер", "тепер"), "всегда": ("заўсёды", "завжди"),
    "никогда": ("ніколі", "ніколи"), "другой": ("іншы", "інший"), "другие": ("іншыя", "інші"),
    "много": ("шмат", "багато"),
}


def kindred(text, rng):
    """The text spelt by the rules of Belarusian or of Ukrainian where Russian differs, as a
    crude stand-in for those languages (the letters і, ї, є, ґ, ў among Russian ones), with
    their own words for the commonest Russian ones."""
    belarusian = rng.random() < 0.5
    said = []

    def own_word(m):
        found = m.group(0)
        word = KINDRED_WORDS[found.lower()][0 if belarusian else 1]
        if found.isupper() and len(found) > 1:
            word = word.upper()
        elif found[0].isupper():
            word = word[0].upper() + word[1:]
        said.append(word)
        return chr(0xF0000 + len(said) - 1)  # a private-use character, kept from the spelling rules below

    text = re.sub(r"(?<!\w)(?:" + "|".join(sorted(KINDRED_WORDS, key=len, reverse=True)) + r")(?!\w)", own_word,
                  text, flags=re.IGNORECASE)

    def replace(m, replacement, share):
        found = m.group(0)
        if rng.random() >= share:
            return found
        if not found.isupper():
            return replacement
        around = m.string[m.start() - 1:m.start()] + m.string[m.end():m.end() + 1]
        return replacement.upper() if any(ch.isupper() for ch in around) else replacement.capitalize()

    rules = BELARUSIAN if belarusian else UKRAINIAN
    for pattern, replacement, share in rules:
        text = re.sub(pattern, lambda m: replace(m, replacement, share), text, flags=re.IGNORECASE)
    text = re.sub("[\U000F0000-\U000FFFFD]", lambda m: said[ord(m.group(0)) - 0xF0000], text)
    # Belarusian's у after a vowel is ў in its own words too, and after them ("яна ўжо").
    for pattern, replacement, share in rules if belarusian else ():
        if replacement == "ў":
            text = re.sub(pattern, lambda m: replace(m, replacement, share), text, flags=re.IGNORECASE)
    return text


def framed(lines, rng):
    """The lines in a frame of pseudo-graphics, or as a bar chart."""
    width = min(70, max((len(line) for line in lines), default=0))
    if rng.random() < 0.3:
        bars = [rng.choice("█▒░") * rng.randrange(1, 30) for _ in lines]
        return [line[:width] + " " + bar for line, bar in zip(lines, bars)]
    h, v, corners = ("─", "│", "┌┐└┘") if rng.random() < 0.5 else ("═", "║", "╔╗╚╝")
    out = [corners[0] + h * (width + 2) + corners[1]]
    out += [v + " " + line[:width].ljust(width) + " " + v for line in lines]
    return out + [corners[2] + h * (width + 2) + corners[3]]


def separated(lines, rng):
    """The words of the lines as data files list them: between bars (a thesaurus, a table)
    or semicolons (a spreadsheet)."""
    words = [word for line in lines for word in re.findall(r"[^\W\d_]+", line)]
    if not words:
        return lines
    separator = rng.choice("|;")
    per_line = rng.randrange(2, 7)
    return [separator.join(words[i:i + per_line]) for i in range(0, len(words), per_line)]


def transformed(text, seed):
    """The text with each few lines as people also write them: in capitals, with typographic
    punctuation, no-break spaces or pseudo-graphics, with Ukrainian and Belarusian letters,
    as a data file's fields, or as they were."""
    rng = random.Random(seed)
    # Apart, so that the kinds fall as before.
    dashes, fields = random.Random(f"dashes {seed}"), random.Random(f"fields {seed}")
    lines = text.split("\n")
    out = []
    while lines:
        count = rng.randrange(1, 7)
        group, lines = lines[:count], lines[count:]
        kind = rng.randrange(7)
        if kind == 1:
            group = [line.upper() for line in group]
        elif kind == 2:
            group = [typographic(line, dashes) for line in group]
        elif kind == 3:
            group = [with_nbsp(typographic(line, dashes)) for line in group]
        elif kind == 4:
            group = framed(group, rng)
        elif kind == 5:
            group = [kindred(line, rng) for line in group]
        elif kind == 6:
            group = separated(group, fields)
        out += group
    return "\n".join(out)
