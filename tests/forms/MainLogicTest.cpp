#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <thread>

#include "platform/NativeFileServices.h"
#include "tests/support/FaultyFileServices.h"
#include "tests/support/TempFolder.h"
#include "ui/Forms.h"
#include "ui/MainLogic.h"

namespace velmora {
namespace {

using Texts = std::map<std::string, std::string, std::less<>>;
using Names = std::vector<std::string>;

enum class WriteFailure { kNone, kStore, kMemory };

// What a store in memory holds, and where it fails.
struct StoreState {
    Texts values;
    Names writes;
    std::set<std::string, std::less<>> unreadable;
    WriteFailure failure = WriteFailure::kNone;
};

class MemoryStore final : public settings::Store {
public:
    explicit MemoryStore(StoreState& state) : state_(state) {}
    std::string ReadString(std::string_view name, std::string_view defaultText) const override {
        if (state_.unreadable.contains(name)) throw settings::SettingsError::InvalidType(name);
        const auto found = state_.values.find(name);
        return found == state_.values.end() ? std::string(defaultText) : found->second;
    }
    void WriteString(std::string_view name, std::string_view text) override {
        state_.writes.emplace_back(name);
        if (state_.failure == WriteFailure::kStore) throw settings::SettingsError::CannotSetData(name);
        if (state_.failure == WriteFailure::kMemory) throw std::bad_alloc();
        state_.values[std::string(name)] = text;
    }

private:
    StoreState& state_;
};

class RecordingError final : public ErrorDialog {
public:
    void Display(std::string_view, std::string_view, std::string_view detail) override {
        details.emplace_back(detail);
        if (whileShown) whileShown();
    }
    std::function<void()> whileShown;
    Names details;
};

class ScriptedQuestion final : public QuestionDialog {
public:
    Answer AskYesNo(std::string_view, std::string_view) override {
        if (whileShown) whileShown();
        return answer;
    }
    std::function<void()> whileShown;
    Answer answer = Answer::kNo;
};

// The window's thread is the test's own: what a command's thread asks of it waits here
// until the test serves it.
class WindowQueue {
public:
    void Post(std::function<void()> event) {
        const std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        arrived_.notify_one();
    }
    void Call(const std::function<void()>& call) {
        std::promise<void> done;
        Post([&] {
            call();
            done.set_value();
        });
        done.get_future().wait();
    }
    void ServeOne() {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [this] { return !events_.empty(); });
        const std::function<void()> event = std::move(events_.front());
        events_.pop_front();
        lock.unlock();
        event();
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> events_;
};

// The window as the logic sees it: texts by control name, and the file field reporting
// each change of its text as a toolkit does.
class FakeWindow final : public MainLogic {
public:
    explicit FakeWindow(FileServices& files) : MainLogic(files) {}
    ~FakeWindow() override { FinishRun(); }

    // Serves the window's events until the command at work has ended.
    void AwaitCommand() {
        while (Running()) ServeEvents();
    }

    void SetStatus(std::string_view text) override { statuses.emplace_back(text); }
    std::string TextOf(std::string_view control) const override {
        const auto found = texts.find(control);
        return found == texts.end() ? std::string() : found->second;
    }
    void SetText(std::string_view control, std::string_view text) override {
        const bool changed = TextOf(control) != text;
        texts[std::string(control)] = text;
        if (control == form::kEFile && changed) OnAction(form::Action::kFileChanged);
    }
    std::optional<std::string_view> FocusedControl() const override { return focused; }
    void Focus(std::string_view control) override { focused = control; }
    ErrorDialog& Errors() override { return errors; }
    QuestionDialog& Questions() override { return questions; }
    std::unique_ptr<settings::Store> OpenSettings() override { return std::make_unique<MemoryStore>(store); }
    void AcceptDroppedFiles() override { acceptsDrops = true; }
    std::optional<std::string> PickFile() override { return picked; }
    void OpenAddress(std::string_view address) override { opened.emplace_back(address); }
    void CloseWindow() override { closed = true; }
    void ShowException(std::string_view message) override { errorBoxes.emplace_back(message); }
    void CallOnWindowThread(const std::function<void()>& call) override { queue.Call(call); }
    void WakeWindow() override {
        queue.Post([this] { TakeRunNews(); });
    }
    void ServeEvents() override { queue.ServeOne(); }

    WindowQueue queue;
    Texts texts;
    StoreState store;
    std::optional<std::string_view> focused;
    RecordingError errors;
    ScriptedQuestion questions;
    std::optional<std::string> picked;
    Names statuses, opened, errorBoxes;
    bool acceptsDrops = false;
    bool closed = false;
};

Names FieldsOf(const FakeWindow& window) {
    return {window.TextOf(form::kEFile), window.TextOf(form::kCBSource), window.TextOf(form::kCBResult),
            window.TextOf(form::kCBStrings)};
}

class MainLogicTest : public ::testing::Test {
protected:
    NativeFileServices real;
    testing::FaultyFileServices files{real};
    FakeWindow window{files};
};

TEST_F(MainLogicTest, FirstStartShowsTheDefaultsAndWritesNothing) {
    window.Created();
    EXPECT_TRUE(window.acceptsDrops);
    EXPECT_EQ(FieldsOf(window), (Names{"", "KOI8-R", "Windows", "Не трогать"}));
    EXPECT_TRUE(window.store.writes.empty());
    EXPECT_TRUE(window.errorBoxes.empty());
}

// Stored texts come back as stored, empty ones too; the line mode is never remembered.
TEST_F(MainLogicTest, StoredTextsComeBackAndTheFileNameIsWrittenBack) {
    window.store.values = {{"filename", "/t/a.txt"}, {"source", "koi8-r"}, {"destination", ""}, {"CBStrings", "x"}};
    window.Created();
    EXPECT_EQ(FieldsOf(window), (Names{"/t/a.txt", "koi8-r", "", "Не трогать"}));
    EXPECT_EQ(window.store.writes, Names{"filename"});
}

// A value that cannot be read ends the start there: that field and every one after it stay
// empty. The file name that cannot be written back leaves every field filled. One error
// box tells why.
TEST_F(MainLogicTest, AFailureAtStartShowsWhatCouldBeRead) {
    struct Case {
        std::string unreadable;
        WriteFailure failure;
        Names fields;
        std::string message;
    };
    const Case cases[] = {
        {"filename", WriteFailure::kNone, {"", "", "", ""}, "Invalid data type for 'filename'"},
        {"source", WriteFailure::kNone, {"/t/a.txt", "", "", ""}, "Invalid data type for 'source'"},
        {"destination", WriteFailure::kNone, {"/t/a.txt", "Windows", "", ""}, "Invalid data type for 'destination'"},
        {"",
         WriteFailure::kStore,
         {"/t/a.txt", "Windows", "Windows", "Не трогать"},
         "Failed to set data for 'filename'"},
    };
    for (const Case& c : cases) {
        FakeWindow fresh(files);
        fresh.store.values = {{"filename", "/t/a.txt"}, {"source", "Windows"}};
        if (!c.unreadable.empty()) fresh.store.unreadable = {c.unreadable};
        fresh.store.failure = c.failure;
        fresh.Created();
        EXPECT_EQ(FieldsOf(fresh), c.fields) << c.message;
        EXPECT_EQ(fresh.errorBoxes, Names{c.message});
    }
}

// The guard stands between every handler and the window: any standard exception, not
// only the store's, is shown and the program goes on.
TEST_F(MainLogicTest, AnyExceptionOfAHandlerIsShownInTheErrorBox) {
    window.Created();
    window.store.failure = WriteFailure::kMemory;
    window.OnAction(form::Action::kSourceChanged);
    window.Dropped({"/t/a.txt"});
    EXPECT_EQ(window.errorBoxes, (Names{std::bad_alloc().what(), std::bad_alloc().what()}));
    EXPECT_EQ(window.TextOf(form::kEFile), "/t/a.txt");
}

// A name of 255 characters or more is passed over, counted in characters whatever their
// size in bytes or in UTF-16 units; a byte outside UTF-8 is one character.
TEST_F(MainLogicTest, DroppedNamesAreCountedInCharacters) {
    const auto repeat = [](std::string_view piece, int times) {
        std::string text("/");
        for (int i = 1; i < times; ++i) text += piece;
        return text;
    };
    struct Case {
        std::string name;
        bool taken;
    };
    const Case cases[] = {
        {repeat("a", 254), true},
        {repeat("a", 255), false},
        {repeat("ж", 254), true},
        {repeat("ж", 255), false},
        {repeat("\xF0\x9F\x93\x84", 254), true},  // two UTF-16 units each
        {repeat("\xD6", 254), true},
        {repeat("\xD6", 255), false},
    };
    window.Created();
    for (const Case& c : cases) {
        window.SetText(form::kEFile, "/before.txt");
        window.Dropped({c.name});
        EXPECT_EQ(window.TextOf(form::kEFile), c.taken ? c.name : "/before.txt") << c.name.size() << " bytes";
    }
}

TEST_F(MainLogicTest, SeveralDroppedNamesAreWrittenInTurnAndTheLastShortOneStays) {
    window.Created();
    window.Dropped({"/t/one.txt", "/t/two.txt", "/" + std::string(300, 'a'), "/t/two.txt"});
    EXPECT_EQ(window.TextOf(form::kEFile), "/t/two.txt");
    EXPECT_EQ(window.store.writes, (Names{"filename", "filename"}));
}

TEST_F(MainLogicTest, OpenQuitAndTheLinks) {
    window.Created();
    window.SetText(form::kEFile, "typed.txt");
    window.OnAction(form::Action::kOpen);  // cancelled
    EXPECT_EQ(window.TextOf(form::kEFile), "typed.txt");
    window.picked = "/t/chosen.txt";
    window.OnAction(form::Action::kOpen);
    window.OnAction(form::Action::kOpen);  // the same name again is no change
    EXPECT_EQ(window.TextOf(form::kEFile), "/t/chosen.txt");
    EXPECT_EQ(window.store.writes, (Names{"filename", "filename"}));

    window.OnAction(form::Action::kHomePage);
    window.OnAction(form::Action::kEmail);
    EXPECT_EQ(window.opened, (Names{"https://www.example.org/velmora", "mailto:velmora@example.org"}));
    window.OnAction(form::Action::kQuit);
    EXPECT_TRUE(window.closed);
}

// After a dialog the keyboard focus is back on the control that had it, wherever the
// dialog left it, so that Enter presses that button again.
TEST_F(MainLogicTest, TheFocusComesBackAfterEachDialog) {
    window.Created();
    window.errors.whileShown = [&] { window.focused.reset(); };
    window.questions.whileShown = [&] { window.focused.reset(); };
    window.focused = "BStart";
    window.OnAction(form::Action::kStart);
    window.AwaitCommand();
    EXPECT_EQ(window.errors.details, Names{"Сначала нужно указать имя файла для перекодировки"});
    EXPECT_EQ(window.statuses, Names{"Готово"});
    EXPECT_EQ(window.focused, "BStart");

    window.focused = "BADirs";
    window.questions.answer = Answer::kNo;
    window.OnAction(form::Action::kAllFolders);
    window.AwaitCommand();
    EXPECT_EQ(window.focused, "BADirs");
}

// The files are the command's own thread's work; its questions come up on the window's
// thread, after the status that led to them, and the window takes the final status.
TEST_F(MainLogicTest, ACommandWorksOffTheWindowsThreadAndAsksOnIt) {
    testing::TempFolder folder;
    const std::string path = folder / "a.txt";
    testing::WriteFile(path, "\xF0\xD2\xC9\xD7\xC5\xD4");
    std::set<std::thread::id> fileThreads;
    files.beforeCall = [&](testing::FaultyFileServices::Op, int) { fileThreads.insert(std::this_thread::get_id()); };
    window.Created();
    window.SetText(form::kEFile, path);
    Names statusAtQuestion;
    std::set<std::thread::id> questionThreads;
    window.questions.answer = Answer::kYes;
    window.questions.whileShown = [&] {
        questionThreads.insert(std::this_thread::get_id());
        statusAtQuestion.push_back(window.statuses.empty() ? "" : window.statuses.back());
    };
    window.OnAction(form::Action::kAllFiles);
    window.AwaitCommand();
    EXPECT_EQ(questionThreads, std::set{std::this_thread::get_id()});
    ASSERT_EQ(fileThreads.size(), 1u);
    EXPECT_NE(*fileThreads.begin(), std::this_thread::get_id());
    EXPECT_EQ(statusAtQuestion, (Names{"", "[1] Обработка файла " + path}));  // the confirmation, the backup
    EXPECT_EQ(window.statuses.back(), "Обработано файлов: 1");
    EXPECT_EQ(testing::ReadFile(path), "\xCF\xF0\xE8\xE2\xE5\xF2");
}

// While a command is at work no button starts another nor opens the file dialog, and
// closing the window asks it to stop: it takes up no further file, says so, and the window
// may close afterwards.
TEST_F(MainLogicTest, OneCommandAtATimeAndClosingStopsIt) {
    testing::TempFolder folder;
    const std::string path = folder / "a.txt";
    testing::WriteFile(path, "\xF0\xD2\xC9\xD7\xC5\xD4");
    window.Created();
    window.SetText(form::kEFile, path);
    int asked = 0;
    bool closable = true;
    window.questions.answer = Answer::kYes;
    window.questions.whileShown = [&] {
        ++asked;
        window.OnAction(form::Action::kStart);
        window.picked = folder / "other.txt";
        window.OnAction(form::Action::kOpen);
        closable = window.FormCloseQuery();
    };
    window.OnAction(form::Action::kAllFolders);
    window.AwaitCommand();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(window.TextOf(form::kEFile), path);
    EXPECT_FALSE(closable);
    EXPECT_EQ(window.statuses.back(), "Остановлено. Обработано файлов: 0");
    EXPECT_EQ(testing::ReadFile(path), "\xF0\xD2\xC9\xD7\xC5\xD4");
    EXPECT_TRUE(window.FormCloseQuery());
}

// An exception on the command's thread is shown as a handler's is, and the window is
// free for the next command.
TEST_F(MainLogicTest, AnExceptionOfACommandIsShownInTheErrorBox) {
    files.beforeCall = [](testing::FaultyFileServices::Op, int) { throw std::bad_alloc(); };
    window.Created();
    window.SetText(form::kEFile, "/t/a.txt");
    window.OnAction(form::Action::kStart);
    window.AwaitCommand();
    EXPECT_EQ(window.errorBoxes, Names{std::bad_alloc().what()});
    EXPECT_FALSE(window.Running());
}

}  // namespace
}  // namespace velmora
