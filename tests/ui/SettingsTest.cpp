/*
 * Drives the configured forms against a store file in a temporary folder and checks what is read
 * at start, what is written on a change and how a failure of either is shown. Start() tears the
 * forms down and builds them again on the same folder, so a second call within a test plays a
 * restart, and what survives it has passed through the store. Tests that need prepared content
 * call WriteStore() before Start(), and Stored() reads the result back. Errors appear as modal
 * boxes, so a ModalScript with the answers is set up before the step that raises them.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "tests/ui/FormsFixture.h"
#include "ui/qt/ByteText.h"
#include "ui/qt/Toolkit.h"

using namespace velmora;
using namespace velmora::testing;

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Else the open-file dialog writes its history into the last test's settings folder
    // when the application ends, after that folder was removed.
    void initTestCase() { KeepDialogHistoryInMemory(); }
    // Qt Test runs this before each data row as well, so no row sees the store of another.
    void init() { config_ = std::make_unique<QTemporaryDir>(); }
    // The forms go first because they work on a store inside the folder that the second reset
    // deletes.
    void cleanup() {
        forms_.reset();
        config_.reset();
    }

    void firstStartWritesNothingUntilTheUserChangesABox() {
        Start();
        QCOMPARE(Main->EFile->text(), QString());
        QCOMPARE(Main->CBSource->currentText(), QString("KOI8-R"));
        QCOMPARE(Main->CBResult->currentText(), QString("Windows"));
        QVERIFY(!QFile::exists(StorePath()));
        QTest::keyClick(Main->CBResult, Qt::Key_Down);  // from Windows to Macintosh
        QCOMPARE(Stored(), (QMap<QString, QString>{{"destination", "Macintosh"}}));
    }

    // The second Start() must bring back both a picked item and a text typed over the edit line.
    // The strings box is expected to show the same text that storedTextsComeBackAsStored() sees
    // for stores without an entry for it.
    void aRestartRestoresWhatTheUserChose() {
        Start();
        Main->CBSource->setFocus();
        QTest::keyClick(Main->CBSource, Qt::Key_Down);  // from KOI8-R to ISO8859-5
        Main->CBResult->lineEdit()->selectAll();
        QTest::keyClicks(Main->CBResult->lineEdit(), "UNICODE");
        Main->CBStrings->setCurrentIndex(5);
        QTest::keyClicks(Main->EFile, "/tmp/report.txt");
        Start();
        QCOMPARE(Main->EFile->text(), QString("/tmp/report.txt"));
        QCOMPARE(Main->CBSource->currentText(), QString("ISO8859-5"));
        QCOMPARE(Main->CBResult->currentText(), QString("UNICODE"));
        QCOMPARE(Main->CBStrings->currentText(), QString("Не трогать"));
    }

    // Stored() is compared as a whole map, so the test also fails if walking through the items
    // leaves any key besides "source".
    void detectionIsStoredLikeAnyOtherSource() {
        Start();
        Main->CBSource->setFocus();
        for (int item = 0; item < 4; ++item) QTest::keyClick(Main->CBSource, Qt::Key_Down);  // to the last item
        QCOMPARE(Stored(), (QMap<QString, QString>{{"source", "Автоопределение"}}));
        Start();
        QCOMPARE(Main->CBSource->currentText(), QString("Автоопределение"));
    }

    // Counterpart of the key presses in the tests above: edit text and index set from code must
    // not create the store. The file name field differs, as aFailedWriteIsShown() gets a write
    // from a plain setText().
    void settingABoxByTheProgramIsNoChange() {
        Start();
        Main->CBSource->setEditText("Macintosh");
        Main->CBSource->setCurrentIndex(0);
        QVERIFY(!QFile::exists(StorePath()));
    }

    void storedTextsComeBackAsStored_data() {
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("result");
        // A key that is present but empty wins over the default, so the boxes show nothing instead
        // of KOI8-R and Windows.
        QTest::newRow("empty values are not defaults") << QByteArray("filename=\nsource=\ndestination=\n") << ""
                                                       << ""
                                                       << "";
        // The quotes keep the comma inside one string; without them QSettings would read a list of
        // two values.
        QTest::newRow("a text that is no name") << QByteArray("source=koi8-r\ndestination=\"Win, 1251\"\n") << ""
                                                << "koi8-r"
                                                << "Win, 1251";
        // Keys that are absent fall back one by one: source takes its default KOI8-R although
        // destination is set.
        QTest::newRow("only one value") << QByteArray("[General]\ndestination=UNICODE\n") << ""
                                        << "KOI8-R"
                                        << "UNICODE";
    }
    void storedTextsComeBackAsStored() {
        QFETCH(QByteArray, store);
        QFETCH(QString, file);
        QFETCH(QString, source);
        QFETCH(QString, result);
        WriteStore(store);
        Start();
        QCOMPARE(Main->EFile->text(), file);
        QCOMPARE(Main->CBSource->currentText(), source);
        QCOMPARE(Main->CBResult->currentText(), result);
        QCOMPARE(Main->CBStrings->currentText(), QString("Не трогать"));
    }

    // Restoring the name sets the field, and that counts as a change. The section line proves the
    // rewrite, since the prepared text has none.
    void aRestoredFileNameIsWrittenBack() {
        WriteStore("filename=/tmp/a.txt\n");  // no section line: a write adds one
        Start();
        QCOMPARE(Main->EFile->text(), QString("/tmp/a.txt"));
        QVERIFY(ReadBytes(StorePath()).startsWith("[General]"));
    }

    // The value that is not a plain string and every field after it stay empty.
    void aValueOfAnotherTypeEndsStartUp_data() {
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("fields");
        // The fields are listed in the order file name, source, result, strings. Here the first
        // two are restored before the result fails, so the last two stay empty. The doubled
        // backslashes reach the file as single ones, which QSettings unescapes itself.
        QTest::newRow("a typed number as result")
            << QByteArray(
                   "filename=/tmp/a.txt\nsource=\"DOS, OS/2\"\ndestination=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n")
            << "Invalid data type for 'destination'" << QStringList{"/tmp/a.txt", "DOS, OS/2", "", ""};
        // The same text as in the row above but without quotes: the comma turns it into a list, so
        // the start ends one field earlier.
        QTest::newRow("a list as source") << QByteArray("filename=/tmp/a.txt\nsource=DOS, OS/2\n")
                                          << "Invalid data type for 'source'" << QStringList{"/tmp/a.txt", "", "", ""};
        // The valid source=Windows is not applied either, because the file name before it has
        // already failed.
        QTest::newRow("a list as file name") << QByteArray("filename=a, b\nsource=Windows\n")
                                             << "Invalid data type for 'filename'" << QStringList{"", "", "", ""};
    }
    void aValueOfAnotherTypeEndsStartUp() {
        QFETCH(QByteArray, store);
        QFETCH(QString, message);
        QFETCH(QStringList, fields);
        WriteStore(store);
        Shown box;
        ModalScript script;
        // The box opens inside Start() and blocks it, so the answer has to be queued before the
        // call.
        script.Then(AcknowledgeErrorBox(&box));
        Start();
        QVERIFY(script.Finished());
        QCOMPARE(box.title, QString("Velmora"));
        QCOMPARE(box.first, message);
        const QStringList shown{Main->EFile->text(), Main->CBSource->currentText(), Main->CBResult->currentText(),
                                Main->CBStrings->currentText()};
        QCOMPARE(shown, fields);
    }

    // The error box shows the failure; the field keeps its text and the program goes on.
    void aFailedWriteIsShown_data() {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("message");
        // Two ways to make the store unwritable: a folder sits where the file belongs, or a plain
        // file sits where its parent folder belongs. Both must give the same message.
        QTest::newRow("store is a folder") << "Velmora/Velmora.conf"
                                           << "Failed to set data for 'filename'";
        QTest::newRow("folder is a file") << "Velmora"
                                          << "Failed to set data for 'filename'";
    }
    void aFailedWriteIsShown() {
        QFETCH(QString, blocker);
        QFETCH(QString, message);
        // The slash tells the rows apart: "Velmora/Velmora.conf" is created as a folder with its
        // parent, "Velmora" as an empty file.
        if (blocker.contains('/')) {
            QVERIFY(QDir(config_->path()).mkpath(blocker));
        } else {
            WriteBytes(config_->filePath(blocker), "");
        }
        Start();
        Shown first;
        Shown second;
        ModalScript script;
        script.Then(AcknowledgeErrorBox(&first)).Then(AcknowledgeErrorBox(&second));
        // One setText() is one change and so one box; the key press then causes the second.
        Main->EFile->setText("/tmp/a.txt");
        QTest::keyClick(Main->CBSource, Qt::Key_Up);
        QVERIFY(script.Finished());
        QCOMPARE(first.title, QString("Velmora"));
        QCOMPARE(first.first, message);
        // replace() edits in place, hence the copy. "Failed to set data for 'filename'" becomes
        // "Failed to set data for 'source'".
        QCOMPARE(second.first, QString(message).replace("filename", "source"));
        QCOMPARE(Main->EFile->text(), QString("/tmp/a.txt"));
        QCOMPARE(Main->CBSource->currentText(), QString("Macintosh"));
    }

    // The final store alone could not show how many writes took place, as each overwrites the
    // last. The first drop therefore counts them through error boxes, and the second, with the
    // blocking folder gone, shows that the last name remains.
    void threeDroppedFilesAreThreeWrites() {
        Start();
        QList<QUrl> urls;
        for (const char* name : {"/t/one.txt", "/t/two.txt", "/t/three.txt"}) urls << QUrl::fromLocalFile(name);
        // Written where the store cannot hold them, every write shows up as one error box.
        QVERIFY(QDir(config_->path()).mkpath("Velmora/Velmora.conf"));
        ModalScript script;
        script.Then(AcknowledgeErrorBox()).Then(AcknowledgeErrorBox()).Then(AcknowledgeErrorBox());
        Drop(urls);
        QVERIFY(script.Finished());
        QVERIFY(QDir(config_->path()).rmdir("Velmora/Velmora.conf"));
        Drop(urls);
        QCOMPARE(Stored(), (QMap<QString, QString>{{"filename", "/t/three.txt"}}));
    }

    // The name is not valid UTF-8, so a plain conversion to QString would lose bytes. It has to
    // survive both the field and the store.
    void aFileNameThatIsNotUtf8ComesBackByteForByte() {
        const std::string name = "/tmp/\xEF\xD4\xDE\xC5\xD4 \xD2\xE1.txt";
        Start();
        Main->EFile->setText(TextFromBytes(name));
        Start();
        QCOMPARE(BytesFromText(Main->EFile->text()), name);
    }

    void bytesAndTextRoundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("raw");
        QTest::newRow("ASCII") << QByteArray("/tmp/a.txt") << false;
        QTest::newRow("UTF-8 Cyrillic and 4-byte") << QByteArray("/т/\xF0\x9F\x98\x80.txt") << false;
        QTest::newRow("KOI8-R") << QByteArray("/\xF0\xD2\xC9.txt") << true;
        // 0xD0 opens a two-byte sequence, but the text ends before the second byte.
        QTest::newRow("cut sequence at the end") << QByteArray("a\xD0") << true;
        // UTF-8 does not allow surrogates: these bytes would give U+DC80, so they count as raw
        // although their bit pattern is well formed.
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xB2\x80") << true;
        // The two bytes would decode to 0x2F, a slash, which UTF-8 permits only in its one-byte
        // form.
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << true;
        // The first four bytes form one valid character; the extra 0x80 is a continuation byte
        // with nothing to continue.
        QTest::newRow("4-byte then raw byte") << QByteArray("\xF0\x9F\x98\x80\x80") << true;
    }
    void bytesAndTextRoundTrip() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, raw);
        const std::string original = bytes.toStdString();
        const QString text = TextFromBytes(original);
        QCOMPARE(BytesFromText(text), original);
        QCOMPARE(HoldsRawBytes(text), raw);
        // For valid UTF-8 the conversion must not differ from Qt's own.
        if (!raw) QCOMPARE(text, QString::fromUtf8(bytes));
    }

private:
    // The explicit reset matters: assigning alone would construct the new forms while the old ones
    // still exist.
    void Start() {
        forms_.reset();
        forms_ = std::make_unique<ConfiguredForms>(config_->path());
    }
    QString StorePath() const { return config_->filePath("Velmora/Velmora.conf"); }
    void WriteStore(const QByteArray& text) const {
        QDir(config_->path()).mkpath("Velmora");
        WriteBytes(StorePath(), text);
    }
    // Keys of the [General] section come back from QSettings without a prefix, so "filename" is
    // the full key.
    QMap<QString, QString> Stored() const {
        QSettings store(StorePath(), QSettings::IniFormat);
        QMap<QString, QString> values;
        for (const QString& key : store.allKeys()) values[key] = store.value(key).toString();
        return values;
    }
    // Declared before the forms, so that it is destroyed after them.
    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<ConfiguredForms> forms_;
};

QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
