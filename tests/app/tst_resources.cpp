#include <QApplication>
#include <QFile>
#include <QImage>
#include <QResource>
#include <QtEndian>
#include <QtTest>

namespace {

const QString kPrefix = ":/Sudoku/Resources/";

// Every file of the collection: name and, for pictures, the side in pixels
// (0 for the sound).
const QList<QPair<QString, int>> kFiles = {
    {"about.png", 256},          {"new_game.png", 256},          {"open_game.png", 256},
    {"save_game.png", 256},      {"make_move.png", 256},         {"retract_move.png", 256},
    {"printer.png", 256},        {"blue_make_move.png", 256},    {"blue_retract_move.png", 256},
    {"blue_resolved.png", 256},  {"blue_very_easy.png", 256},    {"blue-easy.png", 256},
    {"blue_normal.png", 256},    {"blue_hard.png", 256},         {"blue_empty.png", 256},
    {"cuckoo.wav", 0},           {"blue-about-cool-48.png", 48}, {"blue-about-rose-48.png", 48},
    {"blue-about-cool.png", 256}, {"blue-about-rose.png", 256},
};

// The files that resolved at the very start of main, before the application
// object existed.
QStringList g_resolvedBeforeApp;

quint32 le32(const QByteArray& data, int at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint16 le16(const QByteArray& data, int at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}

}  // namespace

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void registeredBeforeMain();
    void files_data();
    void files();
    void cuckoo();
};

// The collection registers itself through a static initialiser, so every path
// resolves from the first line of main on.
void TestResources::registeredBeforeMain() {
    QCOMPARE(g_resolvedBeforeApp.size(), kFiles.size());
}

void TestResources::files_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("side");
    for (const auto& file : kFiles)
        QTest::newRow(qPrintable(file.first)) << kPrefix + file.first << file.second;
}

// Each file is stored uncompressed; each picture is an 8-bit RGBA PNG of its
// size.
void TestResources::files() {
    QFETCH(QString, path);
    QFETCH(int, side);

    const QResource resource(path);
    QVERIFY(resource.isValid());
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    if (side == 0)
        return;

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(int(png.at(24)), 8);  // bit depth
    QCOMPARE(int(png.at(25)), 6);  // colour type: RGBA

    const QImage image(path);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(side, side));
    QVERIFY(image.hasAlphaChannel());
}

// The cuckoo is plain PCM WAV, 16-bit mono at 44 100 Hz, with 30 848 bytes of
// samples.
void TestResources::cuckoo() {
    QFile file(kPrefix + "cuckoo.wav");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    QCOMPARE(le32(wav, 4), quint32(wav.size() - 8));
    QCOMPARE(wav.mid(8, 4), QByteArray("WAVE"));

    int at = 12;
    bool sawFormat = false;
    quint32 dataSize = 0;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = le32(wav, at + 4);
        if (id == "fmt ") {
            QCOMPARE(le16(wav, at + 8), quint16(1));      // PCM
            QCOMPARE(le16(wav, at + 10), quint16(1));     // mono
            QCOMPARE(le32(wav, at + 12), quint32(44100)); // samples per second
            QCOMPARE(le16(wav, at + 22), quint16(16));    // bits per sample
            sawFormat = true;
        } else if (id == "data") {
            dataSize = size;
            QVERIFY(quint64(at) + 8 + size <= quint64(wav.size()));
        }
        at += 8 + int(size) + int(size % 2);
    }
    QVERIFY(sawFormat);
    QCOMPARE(dataSize, quint32(30848));
}

int main(int argc, char** argv) {
    for (const auto& file : kFiles)
        if (QFile::exists(kPrefix + file.first))
            g_resolvedBeforeApp << file.first;

    QApplication app(argc, argv);
    TestResources test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_resources.moc"
