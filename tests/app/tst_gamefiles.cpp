#include "sudokuwindow.h"

#include "fifo.h"
#include "filesizelimit.h"
#include "modaldriver.h"
#include "tile.h"

#include <QByteArray>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kNotValid = QStringLiteral("This is not a valid .sud file");
const QString kVersion3 =
    QStringLiteral("Loaded file version is incompatible\n(expected version: 2 actual version: 3)");
const QString kVersion2 =
    QStringLiteral("Loaded file version is incompatible\n(expected version: 2 actual version: 2)");
const QString kFailedToLoad = QStringLiteral("Failed to load game");
const QString kFailedToSave = QStringLiteral("Failed to save game");

QByteArray intToken(qint32 value) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((quint32(value) >> (8 * i)) & 0xff);
    return bytes;
}

// The start of every game file: the length-prefixed tag and a version.
QByteArray header(qint32 version) {
    return intToken(8) + QByteArray("version=") + intToken(version);
}

QByteArray readAll(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool writeAll(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// Saving and opening game files through the window's commands and dialogs,
// with the file dialogs and message boxes answered as the player would.
class TestGameFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveThenOpenRestoresTheGame();
    void openRefusedKeepsTheGame_data();
    void openRefusedKeepsTheGame();
    void saveIntoMissingDirectory();
    void saveOntoFullDisk_data();
    void saveOntoFullDisk();
    void saveOntoDevice();

private:
    QList<int> tileValues() const;
    int valuesShown() const;
    QString level() const { return m_window->findChild<QLabel*>(QStringLiteral("txtLevel"))->text(); }
    QByteArray save(const QString& fileName);
    void open(const QString& fileName);

    QTemporaryDir* m_dir = nullptr;
    ModalDriver* m_driver = nullptr;
    SudokuWindow* m_window = nullptr;
};

void TestGameFiles::init() {
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_driver = new ModalDriver;
    m_window = new SudokuWindow(nullptr);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(m_driver->texts(), QStringList());
    QCOMPARE(level(), QStringLiteral("difficulty: Medium"));
}

void TestGameFiles::cleanup() {
    delete m_window;
    m_window = nullptr;
    delete m_driver;
    m_driver = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

QList<int> TestGameFiles::tileValues() const {
    QList<int> values;
    for (int a = 0; a < 81; ++a)
        values << m_window->findChild<Tile*>(QStringLiteral("tile%1").arg(a, 2, 10, QLatin1Char('0')))->getValue();
    return values;
}

int TestGameFiles::valuesShown() const {
    int count = 0;
    for (int value : tileValues())
        count += value != 0;
    return count;
}

// Saves through the command and returns the file's bytes.
QByteArray TestGameFiles::save(const QString& fileName) {
    m_driver->fileAnswers << fileName;
    m_window->saveGame();
    return readAll(fileName);
}

void TestGameFiles::open(const QString& fileName) {
    m_driver->fileAnswers << fileName;
    m_window->openGame();
}

// A saved game opens again with the same position and both histories: a
// second save gives the same bytes. The name is used as given, with no
// extension added, and saving over a file replaces all of it.
void TestGameFiles::saveThenOpenRestoresTheGame() {
    m_window->makeMove();
    m_window->makeMove();
    m_window->makeMove();
    m_window->retractMove();
    const QList<int> position = tileValues();

    const QString fileName = m_dir->filePath(QStringLiteral("game"));
    QVERIFY(writeAll(fileName, QByteArray(100000, 'x')));
    const QByteArray saved = save(fileName);
    QVERIFY(!QFile::exists(fileName + QStringLiteral(".sud")));
    QCOMPARE(saved.size() % 1790, 46 % 1790);
    QVERIFY(saved.size() > 46 + 1790 * 3);
    QCOMPARE(m_driver->fileQuestions.size(), 1);
    QCOMPARE(m_driver->fileQuestions[0].caption, QStringLiteral("Save File"));
    QCOMPARE(m_driver->fileQuestions[0].filters, QStringList{QStringLiteral("Sudoku files (*.sud)")});
    QCOMPARE(m_driver->fileQuestions[0].mode, QFileDialog::AcceptSave);

    QVERIFY(m_window->newGame(eng::Board::lvlUsrEdit, true));
    QCOMPARE(valuesShown(), 0);

    open(fileName);
    QCOMPARE(m_driver->fileQuestions.last().caption, QStringLiteral("Open File"));
    QCOMPARE(m_driver->fileQuestions.last().filters, QStringList{QStringLiteral("Sudoku files (*.sud)")});
    QCOMPARE(m_driver->fileQuestions.last().mode, QFileDialog::AcceptOpen);
    QCOMPARE(m_driver->texts(), QStringList());
    QCOMPARE(tileValues(), position);
    QCOMPARE(level(), QStringLiteral("difficulty: Medium"));

    QCOMPARE(save(m_dir->filePath(QStringLiteral("again.sud"))), saved);

    // The redo history came back: Make Move re-applies the retracted move.
    m_window->makeMove();
    QCOMPARE(valuesShown(), 81 - position.count(0) + 1);
}

void TestGameFiles::openRefusedKeepsTheGame_data() {
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("truncateCurrentGameAt");
    QTest::addColumn<QStringList>("texts");

    // A board as constructed: read without fault, but no game in play.
    const QByteArray noGame = header(2) + intToken(0) + intToken(0) + QByteArray(2, '\0') + intToken(0) +
                              intToken(0) + intToken(0) + intToken(0) + intToken(0);

    QTest::newRow("dialog cancelled") << true << QByteArray() << -1 << QStringList();
    QTest::newRow("text file") << false << QByteArray("Sudoku is a puzzle.\n") << -1
                               << QStringList{kNotValid, kFailedToLoad};
    QTest::newRow("empty file") << false << QByteArray() << -1 << QStringList{kNotValid, kFailedToLoad};
    QTest::newRow("over-long first string") << false << intToken(1001) + QByteArray(1001, 'v') << -1
                                            << QStringList{kNotValid, kFailedToLoad};
    QTest::newRow("version 3") << false << header(3) + QByteArray(5400, '\0') << -1
                               << QStringList{kVersion3, kFailedToLoad};
    QTest::newRow("truncated game") << false << QByteArray() << 3000 << QStringList{kVersion2, kFailedToLoad};
    QTest::newRow("no game in play") << false << noGame << -1 << QStringList{kFailedToLoad};
    // Larger than any game file: refused before it is read.
    QTest::newRow("too large") << false << header(2) + QByteArray(5 * 1024 * 1024, '\0') << -1
                               << QStringList{kFailedToLoad};
}

// Open never loses the current game: a cancelled dialog and every file that
// does not give a game in play leave it on the tiles and playable, after the
// right messages in the right order.
void TestGameFiles::openRefusedKeepsTheGame() {
    QFETCH(bool, cancel);
    QFETCH(QByteArray, content);
    QFETCH(int, truncateCurrentGameAt);
    QFETCH(QStringList, texts);

    m_window->makeMove();
    const QList<int> position = tileValues();
    const QByteArray before = save(m_dir->filePath(QStringLiteral("before.sud")));
    QVERIFY(!before.isEmpty());
    if (truncateCurrentGameAt >= 0)
        content = before.left(truncateCurrentGameAt);

    const QString fileName = m_dir->filePath(QStringLiteral("other.sud"));
    QVERIFY(writeAll(fileName, content));
    m_driver->fileAnswers << (cancel ? QString() : fileName);
    m_window->openGame();

    QCOMPARE(m_driver->texts(), texts);
    QCOMPARE(tileValues(), position);
    QCOMPARE(level(), QStringLiteral("difficulty: Medium"));
    QCOMPARE(save(m_dir->filePath(QStringLiteral("after.sud"))), before);
    m_window->makeMove();
    QCOMPARE(valuesShown(), 81 - position.count(0) + 1);
}

// Regression: a failed save must be reported and touch nothing; saving into
// a directory that does not exist says "Failed to save game" and creates
// nothing.
void TestGameFiles::saveIntoMissingDirectory() {
    const QList<int> position = tileValues();
    const QString fileName = m_dir->filePath(QStringLiteral("missing/game.sud"));
    m_driver->fileAnswers << fileName;
    m_window->saveGame();
    QCOMPARE(m_driver->texts(), QStringList{kFailedToSave});
    QVERIFY(!QFile::exists(fileName));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(tileValues(), position);
}

void TestGameFiles::saveOntoFullDisk_data() {
    QTest::addColumn<bool>("earlierFile");
    QTest::newRow("over an earlier game") << true;
    QTest::newRow("under a new name") << false;
}

// Regression: with the disk full, a save of a game under 16 KiB reported
// success and left a cut file of 4 KiB in place of the earlier game, or
// under the new name; the bytes were refused only when the save file's
// buffer was flushed, after every write had been taken. Now the player is
// told, and the earlier file stays as it was, or no file is made.
void TestGameFiles::saveOntoFullDisk() {
    QFETCH(bool, earlierFile);
    const QString fileName = m_dir->filePath(QStringLiteral("game.sud"));
    const QByteArray earlier = earlierFile ? save(fileName) : QByteArray();
    QCOMPARE(earlier.isEmpty(), !earlierFile);
    m_window->makeMove();
    m_window->makeMove();

    m_driver->fileAnswers << fileName;
    {
        FileSizeLimit fullDisk(4096);
        QVERIFY(fullDisk.isActive());
        m_window->saveGame();
    }
    QCOMPARE(m_driver->texts(), QStringList{kFailedToSave});
    QCOMPARE(QFile::exists(fileName), earlierFile);
    QCOMPARE(readAll(fileName), earlier);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             earlierFile ? QStringList{QStringLiteral("game.sud")} : QStringList());

    // With room again the same save goes through.
    const QByteArray saved = save(fileName);
    QVERIFY(saved.size() > 4096);
    QCOMPARE(m_driver->texts(), QStringList{kFailedToSave});
}

// A device cannot be replaced whole by a game file: it takes the bytes in
// part or not at all, and a save file would put a file of its name in its
// place. A pipe of the test's own stands for it, left as it was.
void TestGameFiles::saveOntoDevice() {
    const QString device = m_dir->filePath(QStringLiteral("device.sud"));
    Fifo fifo(device);
    QVERIFY(fifo.isValid());
    m_driver->fileAnswers << device;
    m_window->saveGame();
    QCOMPARE(m_driver->texts(), QStringList{kFailedToSave});
    QVERIFY(QFileInfo::exists(device));
    QVERIFY(!QFileInfo(device).isFile());
    QCOMPARE(fifo.received(), QByteArray());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("device.sud")});
}

QTEST_MAIN(TestGameFiles)
#include "tst_gamefiles.moc"
