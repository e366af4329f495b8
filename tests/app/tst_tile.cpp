/*
 * Drives a Tile widget through Qt Test and checks what it shows and emits: style sheets, value and
 * mark labels, signals, and timed alerts. init puts a fresh tile inside a KeySink parent for every
 * test row, and cleanup deletes both. Tests feed the tile FakeCell records through apply, which
 * calls updateCellValue. They then find the tile's child labels by object name and compare their
 * text, visibility and sheets as nine-character strings. Blocking alerts are measured by runAlert,
 * and main can also run as a child process so one test can observe an abort.
 */
#include "tile.h"

#include "CellInfo.h"
#include "eventrecorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// The sheets exactly as the cell widget must set them.
const QString kForm = "background-color: rgb(255, 255, 255);";
const QString kPivot = "background-color: rgb(245, 245, 245);";
const QString kRegular = "background-color: white;";
const QString kHighlighted = "background-color: rgb(255,170,255); color : black;";
const QString kEditValue = "background-color: rgb(170, 255, 127);";
const QString kEditMarks = "background-color: rgb(94, 174, 255);";
// Sheets are compared as exact strings, so any change in spacing or order in the widget's sheet
// fails these tests even when it looks the same on screen.
const QString kWrongValue = "background-color: rgb(170, 255, 127); text-decoration: line-through; "
                            "font: 75 24pt \"MS Shell Dlg 2\"; color: rgb(255, 0, 0);";
const QString kFlashBlack = "background-color: black; color: white;";
const QString kFlashRed = "background-color: red; color: black;";
const QString kMarkAfterAlert = "background-color: transparent; color: black;";
// The three regular mark sheets carry a QLabel selector while kMarkAfterAlert does not, so string
// comparison can tell a mark left by the wrong-mark alert from a plainly restyled one.
const QString kMarkEnabled = "QLabel { background-color: transparent; color : black; }";
const QString kMarkDisabled = "QLabel { background-color: transparent; color : rgb(243, 243, 243); }";
const QString kMarkJustDisabled = "QLabel { background-color: red;  color : white; }";
const QString kValueBlack = "QLabel { background-color: transparent; color : black; }";
const QString kValueBlue = "QLabel { background-color: transparent; color : blue; }";

// Set both as the tile's "index" property and as the FakeCell index, so every signal the tests spy
// on is expected to carry 42 as its first argument.
const int kIndex = 42;
// Every digit is a candidate; used for an empty cell with nothing ruled out.
const QString kAll = "123456789";

// A cell record whose candidates are given as a string of digits.
class FakeCell : public eng::CellInfo {
public:
    // reset(kIndex) runs first and the protected value and type are overwritten after it. Each
    // character's digitValue becomes an index into m_candidates, so the string may hold only the
    // digits 1..9. For example, "135" sets slots 1, 3 and 5.
    FakeCell(int value, ValueType type, const QString& candidates) {
        reset(kIndex);
        m_value = value;
        m_valueType = type;
        for (QChar c : candidates)
            m_candidates[c.digitValue()] = true;
    }
    // The candidate set is exactly the digits of the constructor string; any digit not listed, and
    // slot 0, answer false.
    bool isPotentialValue(int value) const override { return m_candidates[value]; }

private:
    // Ten slots let digits 1..9 index directly, with slot 0 unused. The braces zero every slot, so
    // an empty string means no candidate at all.
    bool m_candidates[10] = {};
};

// One call to apply. The display table shows that justMoved decides whether a new value turns blue
// and whether a removed candidate turns red.
struct Update {
    int value;
    eng::CellInfo::ValueType type;
    QString candidates;
    bool justMoved;
};
using Updates = QVector<Update>;

// Short names for the value types, to keep the table rows on few lines.
const auto vtNone = eng::CellInfo::vtNone;
const auto vtPivot = eng::CellInfo::vtPivot;
const auto vtUser = eng::CellInfo::vtUserMove;
const auto vtEngine = eng::CellInfo::vtEngineMove;

// Receives the keys that the tile leaves to its parent widgets.
class KeySink : public QWidget {
public:
    // Counts the key releases the tile did not consume; each keys row expects 0 or 1.
    int passedOn = 0;

protected:
    // Accepting stops the event here, so the count reflects this parent only.
    void keyReleaseEvent(QKeyEvent* event) override {
        ++passedOn;
        event->accept();
    }
};

}  // namespace

// Lets Updates be a QTest data column and travel through QFETCH.
Q_DECLARE_METATYPE(Updates)

class TestTile : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function, and before each data row of a data-driven
    // one; cleanup runs after each, so no state carries over between rows.
    void init();
    void cleanup();

    void newTile();
    void display_data();
    void display();
    void markVisibilitySwitch();
    void highlight();
    void highlightEndsWithItsValue();
    void highlightGivesBackTheCurrentGround_data();
    void highlightGivesBackTheCurrentGround();
    void keys_data();
    void keys();
    void mouse_data();
    void mouse();
    void wrongValueAlert_data();
    void wrongValueAlert();
    void wrongValueAlertPaintsEveryStep_data();
    void wrongValueAlertPaintsEveryStep();
    void wrongValueAlertKeepsNewerChange_data();
    void wrongValueAlertKeepsNewerChange();
    void wrongPotentialAlert();
    void wrongPotentialAlertKeepsNewerChange();
    void wrongPotentialAlertWithMarksHidden();
    void wrongPotentialAlertAssertsEnabledMark();

private:
    // The FakeCell lives only for the duration of the call, so the tile must read what it needs
    // during updateCellValue.
    void apply(int value, eng::CellInfo::ValueType type, const QString& candidates, bool justMoved = false);
    // Finds mark labels by the object names lbl1..lbl9; a name the tile lacks yields a null
    // pointer.
    QLabel* mark(int digit) const;
    QLabel* valueLabel() const;
    // Applies the state function to marks 1..9 in order. For example, enabled candidates 1, 3 and
    // 5 give "101010000".
    QString markStates(const std::function<QChar(QLabel*)>& state) const;
    // Runs f every 20 ms while the alert blocks, and measures the alert.
    qint64 runAlert(const std::function<void()>& alert, const std::function<void()>& f = {});

    // The parent owns the tile as its Qt child, so deleting m_parent also deletes m_tile.
    KeySink* m_parent = nullptr;
    Tile* m_tile = nullptr;
};

// The tile is given a parent that is shown and exposed before any test runs, because
// QWidget::isVisible on a child label is false while its window is hidden.
void TestTile::init() {
    m_parent = new KeySink;
    m_parent->resize(100, 100);
    m_tile = new Tile(m_parent);
    // getIndex reads this property; newTile expects 42 here and -1 for a tile that never got one.
    m_tile->setProperty("index", kIndex);
    // A 60x60 tile inside the 100x100 parent, so the mouse test's point (30, 30) falls in the
    // tile's middle.
    m_tile->setGeometry(10, 10, 60, 60);
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent));
}

void TestTile::cleanup() {
    // Deleting the parent also destroys the tile; both pointers are cleared so nothing dangles
    // into the next row.
    delete m_parent;
    m_parent = nullptr;
    m_tile = nullptr;
}

void TestTile::apply(int value, eng::CellInfo::ValueType type, const QString& candidates, bool justMoved) {
    const FakeCell cell(value, type, candidates);
    m_tile->updateCellValue(&cell, justMoved);
}

QLabel* TestTile::mark(int digit) const {
    return m_tile->findChild<QLabel*>(QString("lbl%1").arg(digit));
}

QLabel* TestTile::valueLabel() const {
    return m_tile->findChild<QLabel*>("lblValue");
}

// The result always has nine characters, one per digit, so a whole row of marks is checked in one
// comparison.
QString TestTile::markStates(const std::function<QChar(QLabel*)>& state) const {
    QString states;
    for (int d = 1; d <= 9; ++d)
        states += state(mark(d));
    return states;
}

// The probe timer only fires if the alert spins an event loop while it blocks, so f runs in the
// middle of the alert. When no f is given, the timer is never started. The clock starts right
// before the alert, so the returned milliseconds cover only the alert call.
qint64 TestTile::runAlert(const std::function<void()>& alert, const std::function<void()>& f) {
    QTimer probe;
    if (f) {
        probe.setInterval(20);
        QObject::connect(&probe, &QTimer::timeout, f);
        probe.start();
    }
    QElapsedTimer clock;
    clock.start();
    alert();
    return clock.elapsed();
}

// A new tile is white, holds no value and has nine hidden, enabled marks in
// a 3x3 grid in digit order.
void TestTile::newTile() {
    // A parentless tile with no "index" property, used to check the defaults the widget sets up by
    // itself.
    Tile fresh(nullptr);
    QCOMPARE(fresh.getIndex(), -1);
    QCOMPARE(fresh.styleSheet(), kForm);
    QCOMPARE(fresh.hasValue(), false);
    QCOMPARE(fresh.getValue(), 0);
    QVERIFY(fresh.inherits("Tile"));
    QCOMPARE(fresh.windowTitle(), QString("Form"));
    QCOMPARE(m_tile->getIndex(), kIndex);

    // Digit d sits at row (d-1)/3 and column (d-1)%3. For example, 5 maps to row 1, column 1, and
    // 7 to row 2, column 0.
    const auto grid = m_tile->findChild<QGridLayout*>("gridLayout");
    QVERIFY(grid);
    for (int d = 1; d <= 9; ++d) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(mark(d)), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, (d - 1) / 3);
        QCOMPARE(column, (d - 1) % 3);
        QCOMPARE(mark(d)->text(), QString::number(d));
    }
}

// Each row sets the marks switch and the editing mode, then plays a list of cell records before
// the expected display is compared.
void TestTile::display_data() {
    QTest::addColumn<bool>("showMarks");
    QTest::addColumn<int>("mode");
    QTest::addColumn<Updates>("updates");
    QTest::addColumn<QString>("tileSheet");
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<bool>("valueShown");
    QTest::addColumn<QString>("valueSheet");
    // Per digit 1..9: shown '1' / hidden '0'; enabled '1' / disabled '0';
    // sheet E enabled, D near-white, J white on red.
    QTest::addColumn<QString>("marksShown");
    QTest::addColumn<QString>("marksEnabled");
    QTest::addColumn<QString>("markSheets");

    // Every digit but 4, used to rule out candidate 4 alone.
    const QString without4 = "12356789";
    // No updates at all, so the tile keeps its form sheet and every mark stays enabled.
    QTest::newRow("new tile") << false << 0 << Updates{} << kForm << "0" << false << ""
                              << "000000000" << "111111111" << "EEEEEEEEE";
    QTest::newRow("given cell") << false << 0 << Updates{{5, vtPivot, "", false}} << kPivot << "5" << true
                                << kValueBlack << "000000000" << "000000000" << "EEEEEEEEE";
    QTest::newRow("given cell is never blue")
        << false << 0 << Updates{{0, vtNone, kAll, false}, {5, vtPivot, "", true}} << kPivot << "5" << true
        << kValueBlack << "000000000" << "000000000" << "EEEEEEEEE";
    // Candidates 1, 3 and 5 stay enabled with the E sheet, and the other six get the near-white D
    // sheet.
    QTest::newRow("empty cell, marks shown") << true << 0 << Updates{{0, vtNone, "135", false}} << kRegular << "0"
                                             << false << "" << "111111111" << "101010000" << "EDEDEDDDD";
    QTest::newRow("empty cell, marks hidden get no style")
        << false << 0 << Updates{{0, vtNone, "135", false}} << kRegular << "0" << false << ""
        << "000000000" << "101010000" << "EEEEEEEEE";
    QTest::newRow("engine move shows blue")
        << false << 0 << Updates{{0, vtNone, kAll, false}, {7, vtEngine, "", true}} << kRegular << "7" << true
        << kValueBlue << "000000000" << "000000000" << "EEEEEEEEE";
    QTest::newRow("double-clicked value shows blue")
        << false << 0 << Updates{{0, vtNone, "7", false}, {7, vtUser, "", true}} << kRegular << "7" << true
        << kValueBlue << "000000000" << "000000000" << "EEEEEEEEE";
    QTest::newRow("digit already shown stays black")
        << false << 0 << Updates{{7, vtUser, "", false}, {7, vtUser, "", true}} << kRegular << "7" << true
        << kValueBlack << "000000000" << "000000000" << "EEEEEEEEE";
    QTest::newRow("blue turns black at the next update")
        << false << 0 << Updates{{0, vtNone, kAll, false}, {7, vtEngine, "", true}, {7, vtEngine, "", true}}
        << kRegular << "7" << true << kValueBlack << "000000000" << "000000000" << "EEEEEEEEE";
    QTest::newRow("no blue without the player's action")
        << false << 0 << Updates{{0, vtNone, kAll, false}, {7, vtEngine, "", false}} << kRegular << "7" << true
        << kValueBlack << "000000000" << "000000000" << "EEEEEEEEE";
    // The update with justMoved set removes candidate 4, so mark 4 gets the red J sheet while the
    // rest keep E.
    QTest::newRow("removed candidate turns red")
        << true << 0 << Updates{{0, vtNone, kAll, false}, {0, vtNone, without4, true}} << kRegular << "0"
        << false << "" << "111111111" << "111011111" << "EEEJEEEEE";
    QTest::newRow("removed candidate near-white without the player's action")
        << true << 0 << Updates{{0, vtNone, kAll, false}, {0, vtNone, without4, false}} << kRegular << "0"
        << false << "" << "111111111" << "111011111" << "EEEDEEEEE";
    QTest::newRow("candidate added back is black")
        << true << 0 << Updates{{0, vtNone, without4, false}, {0, vtNone, kAll, true}} << kRegular << "0"
        << false << "" << "111111111" << "111111111" << "EEEEEEEEE";
    // The sheets stay E because marks are hidden; markVisibilitySwitch checks what happens when
    // they are shown later.
    QTest::newRow("removed candidate with marks hidden gets no red")
        << false << 0 << Updates{{0, vtNone, kAll, false}, {0, vtNone, without4, true}} << kRegular << "0"
        << false << "" << "000000000" << "111011111" << "EEEEEEEEE";
    QTest::newRow("value editing keeps its ground")
        << false << 1 << Updates{{0, vtNone, kAll, false}, {0, vtNone, "1", false}} << kEditValue << "0"
        << false << "" << "000000000" << "100000000" << "EEEEEEEEE";
    // Moving from all candidates to "12" in one justMoved update marks 3 to 9 red. The green-blue
    // editing ground stays on the tile.
    QTest::newRow("pencil-mark editing keeps its ground")
        << true << 2 << Updates{{0, vtNone, kAll, false}, {0, vtNone, "12", true}} << kEditMarks << "0"
        << false << "" << "111111111" << "110000000" << "EEJJJJJJJ";
    QTest::newRow("given cell ground wins over editing")
        << false << 1 << Updates{{5, vtPivot, "", false}} << kPivot << "5" << true << kValueBlack
        << "000000000" << "000000000" << "EEEEEEEEE";
    QTest::newRow("value hides the marks")
        << true << 0 << Updates{{0, vtNone, kAll, false}, {4, vtUser, "", false}} << kRegular << "4" << true
        << kValueBlack << "000000000" << "000000000" << "EEEEEEEEE";
    // A value of 4 is withdrawn, leaving candidates 4 and 8. The marks come back with E on 4 and 8
    // and D elsewhere, and the value label keeps its black sheet while hidden.
    QTest::newRow("retracted value shows the marks again")
        << true << 0 << Updates{{4, vtUser, "", false}, {0, vtNone, "48", false}} << kRegular << "0" << false
        << kValueBlack << "111111111" << "000100010" << "DDDEDDDED";
}

// Each cell record puts the right value, marks and sheets on the tile.
void TestTile::display() {
    // Table modes 1 and 2 are compared with Tile::emValue and Tile::emPencilMarks, and 0 starts no
    // editing.
    QFETCH(bool, showMarks);
    QFETCH(int, mode);
    QFETCH(Updates, updates);

    // The marks switch is set before the updates so they are applied with marks already shown or
    // hidden.
    m_tile->setShowPotentials(showMarks);
    if (mode == Tile::emValue)
        m_tile->startEditingValue();
    else if (mode == Tile::emPencilMarks)
        m_tile->startEditingPencilMarks();
    for (const Update& u : updates)
        apply(u.value, u.type, u.candidates, u.justMoved);

    // QTEST compares each value with the data column of that name.
    QTEST(m_tile->styleSheet(), "tileSheet");
    QTEST(valueLabel()->text(), "valueText");
    QTEST(valueLabel()->isVisible(), "valueShown");
    QTEST(valueLabel()->styleSheet(), "valueSheet");
    QTEST(markStates([](QLabel* l) { return QChar(l->isVisible() ? '1' : '0'); }), "marksShown");
    QTEST(markStates([](QLabel* l) { return QChar(l->isEnabled() ? '1' : '0'); }), "marksEnabled");
    // Any sheet other than the three expected ones becomes '?', so an unforeseen style always
    // fails the row.
    QTEST(markStates([](QLabel* l) {
              const QString s = l->styleSheet();
              return QChar(s == kMarkEnabled ? 'E' : s == kMarkDisabled ? 'D' : s == kMarkJustDisabled ? 'J' : '?');
          }),
          "markSheets");
    // hasValue and getValue must agree with the label text, where "0" means no value.
    QCOMPARE(m_tile->hasValue(), valueLabel()->text() != "0");
    QCOMPARE(m_tile->getValue(), valueLabel()->text().toInt());
}

// Showing the marks restyles them plainly; switching to the state the tile
// already has, or on a tile with a value, changes no label.
void TestTile::markVisibilitySwitch() {
    // With marks hidden, removing candidate 4 keeps its plain E sheet. Showing the marks then
    // restyles the disabled mark to D.
    apply(0, vtNone, kAll);
    apply(0, vtNone, "12356789", true);
    QCOMPARE(mark(4)->styleSheet(), kMarkEnabled);
    m_tile->setShowPotentials(true);
    QVERIFY(mark(4)->isVisible());
    QCOMPARE(mark(4)->styleSheet(), kMarkDisabled);

    // With marks shown, removing 5 marks it red. Switching to the already active state keeps the
    // red, and only resetPotentialsStyle turns it into D.
    apply(0, vtNone, "1236789", true);
    QCOMPARE(mark(5)->styleSheet(), kMarkJustDisabled);
    m_tile->setShowPotentials(true);
    QCOMPARE(mark(5)->styleSheet(), kMarkJustDisabled);
    m_tile->resetPotentialsStyle();
    QCOMPARE(mark(5)->styleSheet(), kMarkDisabled);

    // A tile that holds a value keeps all marks hidden through an off-and-on switch.
    apply(3, vtUser, "");
    m_tile->setShowPotentials(false);
    m_tile->setShowPotentials(true);
    QCOMPARE(markStates([](QLabel* l) { return QChar(l->isVisible() ? '1' : '0'); }), QString("000000000"));
}

// The highlight saves the tile's sheet and puts exactly that back; an update
// takes the colour off while the tile stays highlighted, and ending editing on
// a highlighted tile keeps it pink with white to come back to.
void TestTile::highlight() {
    // Judging by these calls, the first argument is the digit to highlight now and the second the
    // digit highlighted before. Asking for 3 on a tile holding 5 changes nothing.
    apply(5, vtPivot, "");
    m_tile->highlightValue(3, 0);
    QCOMPARE(m_tile->styleSheet(), kPivot);
    m_tile->highlightValue(5, 0);
    QCOMPARE(m_tile->styleSheet(), kHighlighted);

    // An update restores the pivot ground even though the tile still counts as highlighted, and
    // highlighting 5 again brings the pink back.
    apply(5, vtPivot, "");
    QCOMPARE(m_tile->styleSheet(), kPivot);
    m_tile->highlightValue(5, 5);
    QCOMPARE(m_tile->styleSheet(), kHighlighted);
    m_tile->highlightValue(0, 5);
    QCOMPARE(m_tile->styleSheet(), kPivot);
    // The tile is no longer highlighted, so ending a highlight must leave a sheet set by hand
    // alone.
    m_tile->setStyleSheet(kRegular);
    m_tile->highlightValue(0, 5);  // not highlighted: nothing to end
    QCOMPARE(m_tile->styleSheet(), kRegular);

    // A second tile that goes through value editing. Typing 3 shows the digit, and cancelEditing
    // reports the mode it was in, emValue. Once editing has stopped, ending the highlight gives
    // white rather than the green editing ground.
    Tile edited(m_parent);
    edited.show();
    const FakeCell empty(0, vtNone, kAll);
    edited.updateCellValue(&empty, false);
    edited.startEditingValue();
    QTest::keyRelease(&edited, Qt::Key_3);
    edited.highlightValue(3, 0);
    QCOMPARE(edited.styleSheet(), kHighlighted);
    QCOMPARE(edited.cancelEditing(), Tile::emValue);
    QCOMPARE(edited.styleSheet(), kHighlighted);
    edited.highlightValue(0, 3);
    QCOMPARE(edited.styleSheet(), kRegular);
}

// Regression: a highlight outlived the value it was put on, so a tile being
// edited stayed pink after a retraction emptied it, and a new given digit in
// the tile got the old game's white ground back when the highlight ended.
void TestTile::highlightEndsWithItsValue() {
    // Typing 3 in value editing, followed by a record with value 3, mimics an accepted move before
    // the tile is highlighted.
    apply(0, vtNone, kAll);
    m_tile->startEditingValue();
    QTest::keyRelease(m_tile, Qt::Key_3);
    apply(3, vtUser, "");
    m_tile->highlightValue(3, 0);
    QCOMPARE(m_tile->styleSheet(), kHighlighted);
    // Once the value is withdrawn, the tile shows the editing green. Asking to highlight 3 then
    // has no value to match, so the green stays.
    apply(0, vtNone, kAll);  // retraction
    QCOMPARE(m_tile->styleSheet(), kEditValue);
    m_tile->highlightValue(3, 3);
    QCOMPARE(m_tile->styleSheet(), kEditValue);
    m_tile->cancelEditing();

    // Editing has stopped. Value 5 is highlighted, then a given 7 replaces it, and ending a later
    // highlight on 7 must give the pivot ground.
    apply(5, vtUser, "");
    m_tile->highlightValue(5, 0);
    apply(7, vtPivot, "");  // new game
    m_tile->highlightValue(7, 5);
    QCOMPARE(m_tile->styleSheet(), kHighlighted);
    m_tile->highlightValue(0, 7);
    QCOMPARE(m_tile->styleSheet(), kPivot);
}

// nextHighlight 0 ends the highlight; a non-zero digit moves it to a digit this tile does not
// hold.
void TestTile::highlightGivesBackTheCurrentGround_data() {
    QTest::addColumn<int>("firstType");
    QTest::addColumn<int>("nextType");
    QTest::addColumn<int>("nextHighlight");
    QTest::addColumn<QString>("ground");

    QTest::newRow("player's digit, then a given one; highlight ends") << int(vtUser) << int(vtPivot) << 0 << kPivot;
    QTest::newRow("player's digit, then a given one; highlight moves") << int(vtUser) << int(vtPivot) << 8 << kPivot;
    QTest::newRow("given digit, then a player's one; highlight ends") << int(vtPivot) << int(vtUser) << 0 << kRegular;
    QTest::newRow("engine's digit, then a given one; highlight moves")
        << int(vtEngine) << int(vtPivot) << 2 << kPivot;
}

// Regression: a tile that showed the highlighted digit in one game and the
// same digit in the next kept the ground saved in the earlier game, so a
// given cell turned white (or a player's cell grey) when the highlight ended
// or moved.
void TestTile::highlightGivesBackTheCurrentGround() {
    QFETCH(int, firstType);
    QFETCH(int, nextType);
    QFETCH(int, nextHighlight);
    QFETCH(QString, ground);

    // The first game's digit is highlighted. The next record shows the same digit with a new type,
    // and the update alone must already show the new type's ground.
    apply(5, eng::CellInfo::ValueType(firstType), "");
    m_tile->highlightValue(5, 0);
    apply(5, eng::CellInfo::ValueType(nextType), "");  // the next game
    QCOMPARE(m_tile->styleSheet(), ground);
    m_tile->highlightValue(5, 5);
    QCOMPARE(m_tile->styleSheet(), kHighlighted);
    m_tile->highlightValue(nextHighlight, 5);
    QCOMPARE(m_tile->styleSheet(), ground);
}

// value 0 makes an empty tile with every candidate; a non-zero value becomes a player's move with
// no candidates.
void TestTile::keys_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("signal");  // empty: none
    QTest::addColumn<int>("argument");    // the value or the direction
    QTest::addColumn<bool>("passedOn");

    QTest::newRow("not editing: digit passed on") << 0 << 0 << int(Qt::Key_5) << "" << 0 << true;
    QTest::newRow("not editing: arrow passed on") << 0 << 0 << int(Qt::Key_Left) << "" << 0 << true;
    QTest::newRow("value: digit") << 1 << 0 << int(Qt::Key_5) << "valueEdited" << 5 << false;
    QTest::newRow("value: digit 9") << 1 << 0 << int(Qt::Key_9) << "valueEdited" << 9 << false;
    // A tile that holds a value does not take digits, so the key goes on to the parent.
    QTest::newRow("value: digit on a tile with a value") << 1 << 3 << int(Qt::Key_5) << "" << 0 << true;
    QTest::newRow("value: zero") << 1 << 0 << int(Qt::Key_0) << "" << 0 << true;
    QTest::newRow("value: letter") << 1 << 0 << int(Qt::Key_A) << "" << 0 << true;
    QTest::newRow("value: escape") << 1 << 0 << int(Qt::Key_Escape) << "" << 0 << true;
    QTest::newRow("value: delete") << 1 << 0 << int(Qt::Key_Delete) << "" << 0 << true;
    QTest::newRow("value: left") << 1 << 0 << int(Qt::Key_Left) << "moveCaret" << int(Tile::dirLeft) << false;
    QTest::newRow("value: right") << 1 << 0 << int(Qt::Key_Right) << "moveCaret" << int(Tile::dirRight) << false;
    QTest::newRow("value: up") << 1 << 0 << int(Qt::Key_Up) << "moveCaret" << int(Tile::dirUp) << false;
    QTest::newRow("value: down") << 1 << 0 << int(Qt::Key_Down) << "moveCaret" << int(Tile::dirDown) << false;
    // Arrow keys move the caret even on a tile that holds a value.
    QTest::newRow("value: arrow on a tile with a value")
        << 1 << 3 << int(Qt::Key_Down) << "moveCaret" << int(Tile::dirDown) << false;
    QTest::newRow("marks: digit") << 2 << 0 << int(Qt::Key_7) << "potentialsEdited" << 7 << false;
    QTest::newRow("marks: zero") << 2 << 0 << int(Qt::Key_0) << "" << 0 << true;
    QTest::newRow("marks: letter") << 2 << 0 << int(Qt::Key_X) << "" << 0 << true;
    QTest::newRow("marks: up") << 2 << 0 << int(Qt::Key_Up) << "moveCaret" << int(Tile::dirUp) << false;
}

// Released keys become the right signal, with the tile's own change shown
// first, or go on to the parent widget.
void TestTile::keys() {
    QFETCH(int, mode);
    QFETCH(int, value);
    QFETCH(int, key);
    QFETCH(QString, signal);
    QFETCH(int, argument);
    QFETCH(bool, passedOn);

    // Registering the enum lets QSignalSpy store moveCaret's second argument; isValid confirms the
    // string signature matches a real signal.
    qRegisterMetaType<Tile::CaretDirection>("Tile::CaretDirection");
    // Marks are shown so the test can see a crossed-out mark become hidden.
    m_tile->setShowPotentials(true);
    apply(value, value ? vtUser : vtNone, value ? "" : kAll);
    if (mode == Tile::emValue)
        m_tile->startEditingValue();
    else if (mode == Tile::emPencilMarks)
        m_tile->startEditingPencilMarks();

    QSignalSpy valueEdited(m_tile, SIGNAL(valueEdited(int, int)));
    QSignalSpy potentialsEdited(m_tile, SIGNAL(potentialsEdited(int, int)));
    QSignalSpy moveCaret(m_tile, SIGNAL(moveCaret(int, Tile::CaretDirection)));
    QVERIFY(moveCaret.isValid());

    // What the tile shows when the signal arrives.
    QString textAtSignal;
    bool markShownAtSignal = true;
    // These lambdas capture locals by reference and record the display at the moment of emission.
    // The connections end when cleanup deletes the tile.
    connect(m_tile, &Tile::valueEdited, this, [&] { textAtSignal = valueLabel()->text(); });
    connect(m_tile, &Tile::potentialsEdited, this, [&](int, int digit) { markShownAtSignal = mark(digit)->isVisible(); });

    QTest::keyRelease(m_tile, Qt::Key(key));

    // The parent counts the key only when the tile let it through.
    QCOMPARE(m_parent->passedOn, passedOn ? 1 : 0);
    QCOMPARE(valueEdited.count(), signal == "valueEdited" ? 1 : 0);
    QCOMPARE(potentialsEdited.count(), signal == "potentialsEdited" ? 1 : 0);
    QCOMPARE(moveCaret.count(), signal == "moveCaret" ? 1 : 0);
    if (signal == "valueEdited") {
        // valueEdited carries the index and the digit. The label already shows the digit when the
        // signal arrives, and every mark is hidden.
        QCOMPARE(valueEdited.at(0), (QVariantList{kIndex, argument}));
        QCOMPARE(textAtSignal, QString::number(argument));
        QVERIFY(valueLabel()->isVisible());
        QCOMPARE(markStates([](QLabel* l) { return QChar(l->isVisible() ? '1' : '0'); }), QString("000000000"));
    } else if (signal == "potentialsEdited") {
        QCOMPARE(potentialsEdited.at(0), (QVariantList{kIndex, argument}));
        // The mark is already hidden at emission but stays enabled, because the candidate set
        // changes only through cell records.
        QVERIFY(!markShownAtSignal);
        QVERIFY(mark(argument)->isEnabled());
    } else if (signal == "moveCaret") {
        QCOMPARE(moveCaret.at(0).at(0).toInt(), kIndex);
        QCOMPARE(int(moveCaret.at(0).at(1).value<Tile::CaretDirection>()), argument);
    }
    // A key that raises no signal leaves the label as it was, e.g. "0" on the empty tile.
    if (signal.isEmpty())
        QCOMPARE(valueLabel()->text(), QString::number(value));
}

// single is the digit expected in singlePotentialDoubleClicked, or 0 when that signal must not
// fire.
void TestTile::mouse_data() {
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("showMarks");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("candidates");
    QTest::addColumn<QString>("signal");  // empty: none
    QTest::addColumn<int>("single");      // the digit singlePotentialDoubleClicked carries, or 0

    const int release = QEvent::MouseButtonRelease;
    const int dbl = QEvent::MouseButtonDblClick;
    QTest::newRow("left release") << release << int(Qt::LeftButton) << true << 0 << "5" << "leftClicked" << 0;
    QTest::newRow("right release") << release << int(Qt::RightButton) << true << 0 << "5" << "rightClicked" << 0;
    QTest::newRow("middle release") << release << int(Qt::MiddleButton) << true << 0 << "5" << "" << 0;
    QTest::newRow("left double click, single mark")
        << dbl << int(Qt::LeftButton) << true << 0 << "5" << "leftDoubleClicked" << 5;
    // A right double click raises no double-click signal of its own, yet still offers the single
    // candidate 8.
    QTest::newRow("right double click, single mark") << dbl << int(Qt::RightButton) << true << 0 << "8" << "" << 8;
    QTest::newRow("left double click, two marks")
        << dbl << int(Qt::LeftButton) << true << 0 << "58" << "leftDoubleClicked" << 0;
    QTest::newRow("left double click, no mark")
        << dbl << int(Qt::LeftButton) << true << 0 << "" << "leftDoubleClicked" << 0;
    // With marks hidden, or with two, none or a value instead of a single candidate, a left double
    // click offers nothing.
    QTest::newRow("left double click, marks hidden")
        << dbl << int(Qt::LeftButton) << false << 0 << "5" << "leftDoubleClicked" << 0;
    QTest::newRow("left double click on a value")
        << dbl << int(Qt::LeftButton) << true << 4 << "" << "leftDoubleClicked" << 0;
}

// Mouse buttons become the right signals with the tile's address; a double
// click offers the only candidate left as the value.
void TestTile::mouse() {
    QFETCH(int, eventType);
    QFETCH(int, button);
    QFETCH(bool, showMarks);
    QFETCH(int, value);
    QFETCH(QString, candidates);
    QFETCH(QString, signal);
    QFETCH(int, single);

    m_tile->setShowPotentials(showMarks);
    apply(value, value ? vtUser : vtNone, candidates);

    QSignalSpy left(m_tile, SIGNAL(leftClicked(int)));
    QSignalSpy leftDouble(m_tile, SIGNAL(leftDoubleClicked(int)));
    QSignalSpy right(m_tile, SIGNAL(rightClicked(int)));
    QSignalSpy singleSpy(m_tile, SIGNAL(singlePotentialDoubleClicked(int, int)));

    // The point lies in the middle of the 60x60 tile; button and buttons carry the same value.
    const QPoint at(30, 30);
    QMouseEvent event(QEvent::Type(eventType), at, m_tile->mapToGlobal(at), Qt::MouseButton(button),
                      Qt::MouseButtons(button), Qt::NoModifier);
    // sendEvent delivers synchronously, so the spies hold their results when the call returns.
    QApplication::sendEvent(m_tile, &event);

    QCOMPARE(left.count(), signal == "leftClicked" ? 1 : 0);
    QCOMPARE(leftDouble.count(), signal == "leftDoubleClicked" ? 1 : 0);
    QCOMPARE(right.count(), signal == "rightClicked" ? 1 : 0);
    // Each click signal that fired carries the tile's index as its only argument.
    for (QSignalSpy* spy : {&left, &leftDouble, &right})
        if (!spy->isEmpty())
            QCOMPARE(spy->at(0), QVariantList{kIndex});
    QCOMPARE(singleSpy.count(), single ? 1 : 0);
    if (single)
        QCOMPARE(singleSpy.at(0), (QVariantList{kIndex, single}));
}

// typed keys in 6, which is not among the candidates 2 and 5. Otherwise the alert runs while the
// label still reads 0.
void TestTile::wrongValueAlert_data() {
    QTest::addColumn<bool>("showMarks");
    QTest::addColumn<bool>("typed");

    QTest::newRow("typed digit, marks shown") << true << true;
    QTest::newRow("typed digit, marks hidden") << false << true;
    QTest::newRow("double-clicked value, label still 0") << true << false;
}

// A refused value blinks for at least 800 ms while the tile still counts as
// holding it, then leaves an empty green tile in value editing with its marks
// as they were.
void TestTile::wrongValueAlert() {
    QFETCH(bool, showMarks);
    QFETCH(bool, typed);

    m_tile->setShowPotentials(showMarks);
    // Candidates 2 and 5 give the enabled pattern 010010000 checked at the end.
    apply(0, vtNone, "25");
    m_tile->startEditingValue();
    if (typed)
        QTest::keyRelease(m_tile, Qt::Key_6);

    bool alwaysHeld = true;
    bool seenShown = false;
    bool seenHidden = false;
    // Every 20 ms the probe checks that hasValue equals typed and the wrong-value sheet stays on
    // the tile. It also records both a shown and a hidden label, which proves the alert blinks.
    const qint64 took = runAlert([this] { m_tile->onWrongValue(); },
                                 [&] {
                                     alwaysHeld = alwaysHeld && m_tile->hasValue() == typed;
                                     (valueLabel()->isVisible() ? seenShown : seenHidden) = true;
                                     QCOMPARE(m_tile->styleSheet(), kWrongValue);
                                 });

    // Only a lower bound is checked, since event delivery can stretch the alert.
    QVERIFY2(took >= 800, qPrintable(QString("alert took %1 ms").arg(took)));
    QVERIFY(alwaysHeld);
    QVERIFY(seenShown && seenHidden);
    QCOMPARE(m_tile->styleSheet(), kEditValue);
    QCOMPARE(valueLabel()->text(), QString("0"));
    QVERIFY(!valueLabel()->isVisible());
    const QString shown = showMarks ? "111111111" : "000000000";
    QCOMPARE(markStates([](QLabel* l) { return QChar(l->isVisible() ? '1' : '0'); }), shown);
    QCOMPARE(markStates([](QLabel* l) { return QChar(l->isEnabled() ? '1' : '0'); }), QString("010010000"));
    // cancelEditing returns the active mode, showing the alert left the tile in value editing.
    QCOMPARE(m_tile->cancelEditing(), Tile::emValue);
}

void TestTile::wrongValueAlertPaintsEveryStep_data() {
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("steps");

    QTest::newRow("typed digit: shown, hidden, shown, hidden") << true << "P H S P H S H";
    QTest::newRow("double-clicked value: 0 hidden, shown, hidden, shown") << false << "S P H S P H";
}

// Regression: the refused digit was painted once and then never again: the
// label shown for the third step waited for a later round of events, and by
// then the fourth step had hidden it. What the value label goes through, as
// S(hown), H(idden) and P(ainted), shows every shown step on the screen; the
// last flip shows the label only for the alert's end to hide it at once.
void TestTile::wrongValueAlertPaintsEveryStep() {
    // The letters are explained above the test; a row with a typed digit starts with the label
    // shown.
    QFETCH(bool, typed);

    apply(0, vtNone, "25");
    m_tile->startEditingValue();
    if (typed)
        QTest::keyRelease(m_tile, Qt::Key_6);
    // QTRY_COMPARE waits until the label's visibility settles to the starting state before
    // recording begins.
    QTRY_COMPARE(valueLabel()->isVisible(), typed);

    QStringList steps;
    // The callback turns each event type it is given into S, H or P and drops other types. It also
    // collapses repeats, so two paints in a row leave one P.
    EventRecorder recorder(valueLabel(), [&steps](QEvent::Type type) {
        const QString step = type == QEvent::Show ? "S" : type == QEvent::Hide ? "H" : type == QEvent::Paint ? "P" : "";
        if (!step.isEmpty() && (steps.isEmpty() || steps.last() != step))
            steps << step;
    });
    // The call blocks until the alert is over, so the sequence is complete when it returns.
    m_tile->onWrongValue();

    QTEST(steps.join(' '), "steps");
}

void TestTile::wrongValueAlertKeepsNewerChange_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("tileSheet");
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<bool>("valueShown");
    QTest::addColumn<QString>("marksShown");
    QTest::addColumn<int>("mode");

    // The new game ends editing and shows a given 2. The retraction keeps value editing and every
    // mark shown, and the caret move ends editing on a white ground.
    QTest::newRow("new game") << "new game" << kPivot << "2" << true << "000000000" << int(Tile::emNone);
    QTest::newRow("retraction") << "retraction" << kEditValue << "0" << false << "111111111" << int(Tile::emValue);
    QTest::newRow("caret move") << "caret move" << kRegular << "0" << false << "111111111" << int(Tile::emNone);
}

// Regression: the wrong-value alert's end ("clear and go back to editing")
// overwrote whatever arrived while it ran, leaving a stale green, editable
// tile after a new game, a retraction or a caret move.
void TestTile::wrongValueAlertKeepsNewerChange() {
    QFETCH(QString, change);

    m_tile->setShowPotentials(true);
    apply(0, vtNone, "25");
    m_tile->startEditingValue();
    QTest::keyRelease(m_tile, Qt::Key_6);

    // The single shot fires 100 ms in, inside the alert's own event loop. The tile as context
    // object drops the call if the tile is gone.
    QTimer::singleShot(100, m_tile, [this, change] {
        if (change == "new game") {
            m_tile->cancelEditing();
            apply(2, vtPivot, "");
        } else if (change == "retraction") {
            apply(0, vtNone, "1");
        } else {
            m_tile->cancelEditing();
        }
    });
    m_tile->onWrongValue();

    QTEST(m_tile->styleSheet(), "tileSheet");
    QTEST(valueLabel()->text(), "valueText");
    QTEST(valueLabel()->isVisible(), "valueShown");
    QTEST(markStates([](QLabel* l) { return QChar(l->isVisible() ? '1' : '0'); }), "marksShown");
    // The mode still active after the alert is compared through int, because the column holds
    // ints.
    QTEST(int(m_tile->cancelEditing()), "mode");
}

// A refused crossing-out brings the mark back, flashes it red and black for at
// least 800 ms and leaves it shown in black, still in pencil-mark editing.
void TestTile::wrongPotentialAlert() {
    // Key 4 in pencil-mark editing crosses out mark 4, hiding it before the refusal arrives.
    m_tile->setShowPotentials(true);
    apply(0, vtNone, kAll);
    m_tile->startEditingPencilMarks();
    QTest::keyRelease(m_tile, Qt::Key_4);
    QVERIFY(!mark(4)->isVisible());

    QSet<QString> sheetsSeen;
    // The probe requires mark 4 to stay visible through the alert and collects each sheet it sees.
    // Exactly the red and the black flash sheets must appear.
    const qint64 took = runAlert([this] { m_tile->onWrongPotentialToggle(4); },
                                 [&] {
                                     QVERIFY(mark(4)->isVisible());
                                     sheetsSeen << mark(4)->styleSheet();
                                 });

    QVERIFY2(took >= 800, qPrintable(QString("alert took %1 ms").arg(took)));
    QCOMPARE(sheetsSeen, (QSet<QString>{kFlashRed, kFlashBlack}));
    QVERIFY(mark(4)->isVisible());
    QVERIFY(mark(4)->isEnabled());
    // The alert ends on its own transparent-and-black sheet rather than the regular E sheet.
    QCOMPARE(mark(4)->styleSheet(), kMarkAfterAlert);
    QCOMPARE(m_tile->styleSheet(), kEditMarks);
    QCOMPARE(m_tile->cancelEditing(), Tile::emPencilMarks);
}

// Regression: the wrong-mark alert showed its mark again at the end even when
// the marks had been hidden (or the cell filled) while it ran, and could leave
// the mark in a flash colour.
void TestTile::wrongPotentialAlertKeepsNewerChange() {
    m_tile->setShowPotentials(true);
    apply(0, vtNone, kAll);
    m_tile->startEditingPencilMarks();
    QTest::keyRelease(m_tile, Qt::Key_4);

    // Hiding the marks 100 ms into the alert must win: mark 4 ends hidden with the plain enabled
    // sheet.
    QTimer::singleShot(100, m_tile, [this] { m_tile->setShowPotentials(false); });
    m_tile->onWrongPotentialToggle(4);

    QVERIFY(!mark(4)->isVisible());
    QCOMPARE(mark(4)->styleSheet(), kMarkEnabled);
}

// Regression: with the marks switched off during pencil-mark editing, a
// refused crossing-out left its one mark shown among the hidden ones.
void TestTile::wrongPotentialAlertWithMarksHidden() {
    m_tile->setShowPotentials(true);
    apply(0, vtNone, kAll);
    m_tile->startEditingPencilMarks();
    // Marks are hidden before the key, so the crossed-out mark must not reappear alone.
    m_tile->setShowPotentials(false);
    QTest::keyRelease(m_tile, Qt::Key_4);

    m_tile->onWrongPotentialToggle(4);

    QCOMPARE(markStates([](QLabel* l) { return QChar(l->isVisible() ? '1' : '0'); }), QString("000000000"));
    QCOMPARE(m_tile->cancelEditing(), Tile::emPencilMarks);
}

// Crossing out a mark that is not a candidate cannot be refused; the tile
// stops the program with the invariant's text.
void TestTile::wrongPotentialAlertAssertsEnabledMark() {
    // Runs this same executable as a child with the variable set, so main takes the branch that
    // triggers the abort. The offscreen platform lets it run without a display.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TST_TILE_DISABLED_MARK_ALERT", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // Allows up to 30 s. A crash exit and the assertion text on stderr are both required.
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY(child.readAllStandardError().contains("wrong potential errors can happen only at remove"));
}

// One binary serves both the test run and the child process used by
// wrongPotentialAlertAssertsEnabledMark.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("TST_TILE_DISABLED_MARK_ALERT")) {
        Tile tile(nullptr);
        // Candidate 4 is missing, so mark 4 is disabled when the refusal for digit 4 arrives.
        const FakeCell cell(0, eng::CellInfo::vtNone, "12356789");
        tile.updateCellValue(&cell, false);
        tile.onWrongPotentialToggle(4);
        // Reached only if the tile does not stop the program; the child then exits normally and
        // the parent's CrashExit check fails.
        return 0;
    }
    TestTile test;
    // Without the variable, the test object runs with the command-line arguments passed through to
    // Qt Test.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tile.moc"
