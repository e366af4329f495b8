#include "sudokuwindow.h"

#include "Board.h"
#include "eventrecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSound>
#include <QSoundEffect>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

namespace {

// A valid solved grid, row by row, for the user-edit games of the tests.
const char kSolution[] =
    "534678912"
    "672195348"
    "198342567"
    "859761423"
    "426853791"
    "713924856"
    "961537284"
    "287419635"
    "345286179";

int solutionAt(int a) {
    return kSolution[a] - '0';
}

const QString kStyleHighlighted = QStringLiteral("background-color: rgb(255,170,255); color : black;");
const QString kStyleEditingValue = QStringLiteral("background-color: rgb(170, 255, 127);");
const QString kStyleEditingPencilMarks = QStringLiteral("background-color: rgb(94, 174, 255);");
const QString kValueStyleBlue = QStringLiteral("QLabel { background-color: transparent; color : blue; }");
const QString kValueStyleBlack = QStringLiteral("QLabel { background-color: transparent; color : black; }");
const QString kSound = QStringLiteral(":/Sudoku/Resources/cuckoo.wav");

struct BoxRecord {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Answers every modal message box as soon as it is shown and records it. The
// probe, when set, runs on every tick too, including the ticks that fire while
// the window processes events from inside running work.
class ModalBoxCloser : public QObject {
public:
    ModalBoxCloser() {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &ModalBoxCloser::tick);
        m_timer.start(2);
    }

    QList<BoxRecord> boxes;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    std::function<void()> probe;

    QStringList texts() const {
        QStringList result;
        for (const BoxRecord& box : boxes)
            result << box.text;
        return result;
    }

private:
    void tick() {
        if (probe)
            probe();
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        boxes.append({box->icon(), box->windowTitle(), box->text(), box->standardButtons()});
        QAbstractButton* button = box->button(answer);
        if (button == nullptr)
            button = box->button(QMessageBox::Ok);
        if (button == nullptr)
            button = box->buttons().value(0);
        button->click();
    }

    QTimer m_timer;
};

// Every sound object of the program, wherever it hangs in the object tree.
int soundObjects() {
    int count = qApp->findChildren<QSound*>().size() + qApp->findChildren<QSoundEffect*>().size();
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->findChildren<QSound*>().size() + widget->findChildren<QSoundEffect*>().size();
    return count;
}

QString entriesOf(QWidget* container) {
    QStringList entries;
    for (QAction* action : container->actions()) {
        if (action->isSeparator())
            entries << QStringLiteral("|");
        else if (action->menu() != nullptr)
            entries << action->menu()->objectName();
        else
            entries << action->objectName();
    }
    return entries.join(QLatin1Char(' '));
}

}  // namespace

class TestSudokuWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void formTree_data();
    void formTree();
    void startsWithMediumGame();
    void givenCellsShowTheirGround();
    void viewActions();
    void getNextLiniarAddress_data();
    void getNextLiniarAddress();

    void newGameLevels_data();
    void newGameLevels();
    void newGameQuestion_data();
    void newGameQuestion();
    void typedValueIsAcceptedAndStaysBlack();
    void refusedValueAlertsWithSound();
    void crossingOutPencilMarks();
    void refusedCrossingOutAlertsWithSound();
    void refusalsLeaveNoSoundBehind();
    void doubleClickOnSingleCandidate();
    void makeAndRetractMove();
    void rulesDialogReachesTheBoard();
    void editingAndHighlightingByClicks();
    void caretMovesOverEmptyCells();
    void completingTheBoardCelebrates();
    void makeMoveOnCompletedGame();
    void boardWithoutGameIgnoresPlay();
    void noEngineCallWhileCompletionRuns();
    void incompatibleVersionMessages();
    void closeDuringCompletionRunIsKept();
    void exitClosesRulesDialog();

private:
    Tile* tile(int a) const { return m_window->m_tiles[a]; }
    // The window's one refusal sound. The tests run with no audio device, so
    // once asked for it plays until it is stopped.
    QSound& sound() const { return m_window->m_wrongMoveSound; }
    QLabel* valueLabel(int a) const { return tile(a)->findChild<QLabel*>(QStringLiteral("lblValue")); }
    QLabel* markLabel(int a, int d) const { return tile(a)->findChild<QLabel*>(QStringLiteral("lbl%1").arg(d)); }
    int valuesShown() const;
    void startUserEditGame();
    void typeValue(int a, int value);
    void fillFromSolution(int except);

    SudokuWindow* m_window = nullptr;
    SudokuWindow* m_formWindow = nullptr;
    ModalBoxCloser* m_closer = nullptr;
};

void TestSudokuWindow::initTestCase() {
    m_closer = new ModalBoxCloser;
    m_formWindow = new SudokuWindow(nullptr);
    delete m_closer;
    m_closer = nullptr;
}

void TestSudokuWindow::cleanupTestCase() {
    delete m_formWindow;
}

void TestSudokuWindow::init() {
    m_closer = new ModalBoxCloser;
    // The form's table only reads the form: one window serves all its rows.
    if (qstrcmp(QTest::currentTestFunction(), "formTree") == 0) {
        m_window = m_formWindow;
        return;
    }
    m_window = new SudokuWindow(nullptr);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_closer->boxes.clear();
}

void TestSudokuWindow::cleanup() {
    if (m_window != m_formWindow)
        delete m_window;
    m_window = nullptr;
    delete m_closer;
    m_closer = nullptr;
}

int TestSudokuWindow::valuesShown() const {
    int count = 0;
    for (int a = 0; a < 81; ++a)
        if (tile(a)->hasValue())
            ++count;
    return count;
}

void TestSudokuWindow::startUserEditGame() {
    m_closer->answer = QMessageBox::Yes;
    m_window->ui.actionNewGameUserEdit->trigger();
    QCOMPARE(m_window->ui.txtLevel->text(), QStringLiteral("difficulty: user edit"));
    QCOMPARE(valuesShown(), 0);
    m_closer->boxes.clear();
}

// Enters a value the way the player does: a left click, then the digit key.
void TestSudokuWindow::typeValue(int a, int value) {
    QTest::mouseClick(tile(a), Qt::LeftButton);
    QCOMPARE(m_window->m_editingAddress, a);
    QTest::keyClick(tile(a), Qt::Key(Qt::Key_0 + value));
}

// Puts the solution's value into every cell but one, straight into the
// engine with the window deaf, since 80 repaints of the board cost seconds;
// the tiles show the position at the next report.
void TestSudokuWindow::fillFromSolution(int except) {
    eng::Board* board = m_window->m_board;
    board->setBoardObserver(nullptr);
    for (int a = 0; a < 81; ++a)
        if (a != except)
            QVERIFY(board->setUserValue(a, solutionAt(a)));
    board->setBoardObserver(m_window);
}

// The form's texts, shortcuts, check states and the order of the menus and
// the tool bar.
void TestSudokuWindow::formTree_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");

    auto row = [](const char* object, const char* property, const QString& expected) {
        QTest::addRow("%s %s", object, property) << QString::fromLatin1(object) << QString::fromLatin1(property)
                                                 << expected;
    };

    row("SudokuWindowClass", "windowTitle", "Sudoku Varno");
    row("mainToolBar", "windowTitle", "Main Toolbar");
    row("menuBar", "entries", "menuGame menu_View menu_Help");
    row("menuGame", "title", "&Game");
    row("menuGame", "entries",
        "menu_New_Game | actionOpenGame actionSaveGame | actionPrint | actionMakeMove actionRetractMove | actionExit");
    row("menu_New_Game", "title", "&New Game");
    row("menu_New_Game", "entries",
        "actionNewGameCompleted actionNewGameVeryEasy actionNewGameEasy actionNewGameMedium actionNewGameHard | "
        "actionNewGameUserEdit");
    row("menu_View", "title", "&View");
    row("menu_View", "entries",
        "menuToolbarItems | actionViewPencilMarks actionViewPencilMarksOptions | actionViewToolbar "
        "actionViewStatusbar");
    row("menuToolbarItems", "title", "Toolbar Items");
    row("menuToolbarItems", "enabled", "false");
    row("menuToolbarItems", "entries",
        "actionViewNewGameIcons actionViewOpenSaveIcons actionViewPrintIcon actionViewBackForwardIcons "
        "actionViewAboutIcon");
    row("menu_Help", "title", "&Help");
    row("menu_Help", "entries", "actionAbout");
    row("mainToolBar", "entries",
        "actionNewGameVeryEasy actionNewGameEasy actionNewGameMedium actionNewGameHard | actionOpenGame "
        "actionSaveGame | actionPrint | actionRetractMove actionMakeMove | actionAbout");

    row("actionExit", "text", "E&xit");
    row("actionExit", "statusTip", "Exit Application");
    row("actionAbout", "text", "&About");
    row("actionAbout", "statusTip", "About");
    row("actionOpenGame", "text", "&Open Game...");
    row("actionOpenGame", "iconText", "Open");
    row("actionOpenGame", "statusTip", "Open Existing Game");
    row("actionSaveGame", "text", "&Save Game...");
    row("actionSaveGame", "statusTip", "Save current game");
    row("actionMakeMove", "text", "&Make Move");
    row("actionMakeMove", "statusTip", "Make Move");
    row("actionRetractMove", "text", "&Retract Move");
    row("actionRetractMove", "statusTip", "Retract Move");
    row("actionPrint", "text", "&Print...");
    row("actionPrint", "iconText", "Print...");
    row("actionPrint", "statusTip", "Show print option dialog");
    row("actionPrint", "shortcut", "Ctrl+P");
    row("actionNewGameCompleted", "text", "Completed");
    row("actionNewGameCompleted", "statusTip", "Generate a new game fully resolved");
    row("actionNewGameVeryEasy", "text", "Very Easy");
    row("actionNewGameVeryEasy", "statusTip", "Generate a very easy game");
    row("actionNewGameEasy", "text", "Easy");
    row("actionNewGameEasy", "statusTip", "Generate a easy game");
    row("actionNewGameMedium", "text", "Medium");
    row("actionNewGameMedium", "statusTip", "Generate a medium game");
    row("actionNewGameHard", "text", "Hard");
    row("actionNewGameHard", "statusTip", "Generate a hard game");
    row("actionNewGameUserEdit", "text", "User Edit");
    row("actionViewToolbar", "text", "Toolbar");
    row("actionViewStatusbar", "text", "Statusbar");
    row("actionViewOpenSaveIcons", "text", "Open && Save");
    row("actionViewPrintIcon", "text", "Print");
    row("actionViewBackForwardIcons", "text", "Back & Forward");
    row("actionViewAboutIcon", "text", "About");
    row("actionViewNewGameIcons", "text", "New Game Icons");
    row("actionViewPencilMarks", "text", "Pencil Marks");
    row("actionViewPencilMarksOptions", "text", "Pencil Marks Options...");

    // Only the view toggles are checkable; all but "Pencil Marks" start checked.
    for (const char* name : {"actionViewToolbar", "actionViewStatusbar", "actionViewOpenSaveIcons",
                             "actionViewPrintIcon", "actionViewBackForwardIcons", "actionViewAboutIcon",
                             "actionViewNewGameIcons"}) {
        row(name, "checkable", "true");
        row(name, "checked", "true");
    }
    row("actionViewPencilMarks", "checkable", "true");
    row("actionViewPencilMarks", "checked", "false");
    row("actionMakeMove", "checkable", "false");
    row("actionViewPencilMarksOptions", "checkable", "false");

    // Rich-text tooltips: the picture, then the caption in 11-point bold.
    row("actionOpenGame", "toolTip", "open_game.png|Open game from disk");
    row("actionSaveGame", "toolTip", "save_game.png|Save Game");
    row("actionMakeMove", "toolTip", "blue_make_move.png|Make a move for me");
    row("actionRetractMove", "toolTip", "blue_retract_move.png|Retract Move");
    row("actionPrint", "toolTip", "printer.png|Show Print Options");
    row("actionNewGameCompleted", "toolTip", "blue_resolved.png|New Completed Game");
    row("actionNewGameVeryEasy", "toolTip", "blue_very_easy.png|New Very Easy Game");
    row("actionNewGameEasy", "toolTip", "blue-easy.png|New Easy Game");
    row("actionNewGameMedium", "toolTip", "blue_normal.png|New Medium Game");
    row("actionNewGameHard", "toolTip", "blue_hard.png|New Hard Game");
    row("actionAbout", "toolTip", "about.png|Sudoku Varno Version 1.0.0.1");
}

void TestSudokuWindow::formTree() {
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QString, expected);

    QObject* target = object == m_window->objectName() ? m_window : m_window->findChild<QObject*>(object);
    QVERIFY2(target != nullptr, qPrintable(object));

    if (property == QLatin1String("entries")) {
        auto* container = qobject_cast<QWidget*>(target);
        QVERIFY(container != nullptr);
        QCOMPARE(entriesOf(container), expected);
    } else if (property == QLatin1String("shortcut")) {
        QCOMPARE(static_cast<QAction*>(target)->shortcut(), QKeySequence(expected));
    } else if (property == QLatin1String("toolTip")) {
        const QString image = expected.section(QLatin1Char('|'), 0, 0);
        const QString caption = expected.section(QLatin1Char('|'), 1);
        const QString tip = target->property("toolTip").toString();
        QVERIFY2(tip.contains(QStringLiteral("<img src=\":/Sudoku/Resources/%1\"").arg(image)), qPrintable(tip));
        QVERIFY2(tip.contains(QStringLiteral("font-size:11pt; font-weight:600;\">%1</span>").arg(caption)),
                 qPrintable(tip));
    } else {
        const QVariant value = target->property(property.toLatin1().constData());
        QVERIFY2(value.isValid(), qPrintable(property));
        QCOMPARE(value.toString(), expected);
    }
}

// Before it is first shown the window holds a Medium game, asked no question,
// and lays out the 81 tiles by linear address.
void TestSudokuWindow::startsWithMediumGame() {
    QVERIFY(m_window->m_board != nullptr);
    QCOMPARE(m_window->ui.txtLevel->text(), QStringLiteral("difficulty: Medium"));
    QVERIFY(m_window->m_gameInPlay);
    QVERIFY(valuesShown() > 0);
    QCOMPARE(m_window->m_editingAddress, -1);
    QCOMPARE(m_window->m_highlightedValue, 0);
    for (int a = 0; a < 81; ++a) {
        QCOMPARE(tile(a)->objectName(), QStringLiteral("tile%1").arg(a, 2, 10, QLatin1Char('0')));
        QCOMPARE(tile(a)->getIndex(), a);
        const QPoint topLeft = tile(a)->mapTo(m_window->ui.boardWidget, QPoint(0, 0));
        QCOMPARE(topLeft, QPoint(7 + 183 * (a % 9 / 3) + 3 + 60 * (a % 3), 6 + 183 * (a / 27) + 3 + 60 * (a / 9 % 3)));
    }
}

// Regression: the given cells of the first game, reported before the window
// was shown, kept a white ground, and so did those given again in the next
// game, whose unchanged sheet was not set anew.
void TestSudokuWindow::givenCellsShowTheirGround() {
    for (int game = 0; game < 2; ++game) {
        int givens = 0;
        for (int a = 0; a < 81; ++a) {
            const bool given = tile(a)->styleSheet() == QLatin1String("background-color: rgb(245, 245, 245);");
            givens += given;
            QCOMPARE(qRed(tile(a)->grab().toImage().pixel(3, 3)), given ? 245 : 255);
        }
        QVERIFY(givens > 0);
        m_window->ui.actionNewGameEasy->trigger();
    }
}

// The view toggles show and hide the tool bar, the status bar and the pencil
// marks, and the rules dialog opens beside the window.
void TestSudokuWindow::viewActions() {
    m_window->ui.actionViewToolbar->trigger();
    QVERIFY(!m_window->ui.mainToolBar->isVisible());
    m_window->ui.actionViewToolbar->trigger();
    QVERIFY(m_window->ui.mainToolBar->isVisible());

    m_window->ui.actionViewStatusbar->trigger();
    QVERIFY(!m_window->ui.statusBar->isVisible());
    m_window->ui.actionViewStatusbar->trigger();
    QVERIFY(m_window->ui.statusBar->isVisible());

    startUserEditGame();
    QVERIFY(!markLabel(40, 5)->isVisible());
    m_window->ui.actionViewPencilMarks->trigger();
    QVERIFY(markLabel(40, 5)->isVisible());
    m_window->ui.actionViewPencilMarks->trigger();
    QVERIFY(!markLabel(40, 5)->isVisible());

    m_window->ui.actionViewPencilMarksOptions->trigger();
    QVERIFY(m_window->m_pencilMarksOptions.isVisible());
    const QRect frame = m_window->frameGeometry();
    QCOMPARE(m_window->m_pencilMarksOptions.pos(), QPoint(frame.left() + frame.width(), frame.top()));
}

void TestSudokuWindow::getNextLiniarAddress_data() {
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("next");

    QTest::newRow("left inside a row") << 40 << int(Tile::dirLeft) << 39;
    QTest::newRow("left wraps to the previous row") << 9 << int(Tile::dirLeft) << 8;
    QTest::newRow("left stops at cell 0") << 0 << int(Tile::dirLeft) << -1;
    QTest::newRow("right wraps to the next row") << 8 << int(Tile::dirRight) << 9;
    QTest::newRow("right stops at cell 80") << 80 << int(Tile::dirRight) << -1;
    QTest::newRow("up inside a column") << 40 << int(Tile::dirUp) << 31;
    QTest::newRow("up from row 0 to the column on the left") << 3 << int(Tile::dirUp) << 74;
    QTest::newRow("up from row 0 column 1") << 1 << int(Tile::dirUp) << 72;
    QTest::newRow("up stops at cell 0") << 0 << int(Tile::dirUp) << -1;
    QTest::newRow("down inside a column") << 40 << int(Tile::dirDown) << 49;
    QTest::newRow("down from row 8 to the column on the right") << 77 << int(Tile::dirDown) << 6;
    QTest::newRow("down from row 8 column 0") << 72 << int(Tile::dirDown) << 1;
    QTest::newRow("down stops at cell 80") << 80 << int(Tile::dirDown) << -1;
    QTest::newRow("no direction") << 40 << 0 << -1;
    QTest::newRow("unknown direction") << 40 << 5 << -1;
}

void TestSudokuWindow::getNextLiniarAddress() {
    QFETCH(int, address);
    QFETCH(int, direction);
    QFETCH(int, next);
    QCOMPARE(SudokuWindow::getNextLiniarAddress(address, Tile::CaretDirection(direction)), next);
}

void TestSudokuWindow::newGameLevels_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("fewestValues");
    QTest::addColumn<int>("mostValues");

    QTest::newRow("Completed") << "actionNewGameCompleted" << "difficulty: none" << 81 << 81;
    QTest::newRow("Very Easy") << "actionNewGameVeryEasy" << "difficulty: Very Easy" << 17 << 80;
    QTest::newRow("Easy") << "actionNewGameEasy" << "difficulty: Easy" << 17 << 80;
    QTest::newRow("Medium") << "actionNewGameMedium" << "difficulty: Medium" << 17 << 80;
    QTest::newRow("Hard") << "actionNewGameHard" << "difficulty: Hard" << 17 << 80;
    QTest::newRow("User Edit") << "actionNewGameUserEdit" << "difficulty: user edit" << 0 << 0;
}

// Each new-game action, on the tool bar and in the menu alike, asks first,
// starts a playable game at its level and names the level under the board.
void TestSudokuWindow::newGameLevels() {
    QFETCH(QString, action);
    QFETCH(QString, label);
    QFETCH(int, fewestValues);
    QFETCH(int, mostValues);

    m_window->findChild<QAction*>(action)->trigger();

    QCOMPARE(m_closer->texts(), QStringList{QStringLiteral("Current game will be lost.\nContinue?")});
    QCOMPARE(m_window->ui.txtLevel->text(), label);
    QVERIFY(m_window->m_gameInPlay);
    QVERIFY(valuesShown() >= fewestValues && valuesShown() <= mostValues);
}

// "Current game will be lost.\nContinue?": Yes starts the new game and sets
// the label; No leaves board, tiles and label as they were.
void TestSudokuWindow::newGameQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
}

void TestSudokuWindow::newGameQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, replaced);

    eng::Board* before = m_window->m_board;
    const int valuesBefore = valuesShown();
    m_closer->answer = QMessageBox::StandardButton(answer);
    m_window->ui.actionNewGameUserEdit->trigger();

    QCOMPARE(m_closer->boxes.size(), 1);
    const BoxRecord& box = m_closer->boxes.first();
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.title, QStringLiteral("Sudoku Varno"));
    QCOMPARE(box.text, QStringLiteral("Current game will be lost.\nContinue?"));
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);

    if (replaced) {
        QVERIFY(m_window->m_gameInPlay);
        QCOMPARE(m_window->ui.txtLevel->text(), QStringLiteral("difficulty: user edit"));
        QCOMPARE(valuesShown(), 0);
    } else {
        QCOMPARE(m_window->m_board, before);
        QCOMPARE(m_window->ui.txtLevel->text(), QStringLiteral("difficulty: Medium"));
        QCOMPARE(valuesShown(), valuesBefore);
    }
}

// A digit typed into an empty cell is accepted, shows black at once, and the
// candidates that the rule list removes in the same update show white on red.
void TestSudokuWindow::typedValueIsAcceptedAndStaysBlack() {
    startUserEditGame();
    m_window->ui.actionViewPencilMarks->trigger();

    typeValue(0, 5);
    QCOMPARE(tile(0)->getValue(), 5);
    QCOMPARE(valueLabel(0)->styleSheet(), kValueStyleBlack);
    QVERIFY(m_closer->boxes.isEmpty());
    // "04. Singles" crossed 5 out of the row, the column and the square.
    for (int a : {1, 8, 9, 20, 72}) {
        QVERIFY(!markLabel(a, 5)->isEnabled());
        QCOMPARE(markLabel(a, 5)->styleSheet(), QStringLiteral("QLabel { background-color: red;  color : white; }"));
    }
    QVERIFY(markLabel(40, 5)->isEnabled());

    // The next click puts the removed marks back to their plain style.
    QTest::mouseClick(tile(40), Qt::LeftButton);
    QCOMPARE(markLabel(1, 5)->styleSheet(),
             QStringLiteral("QLabel { background-color: transparent; color : rgb(243, 243, 243); }"));
}

// A refused value asks for the cuckoo, blinks and leaves the cell empty and
// in value editing; the board is unchanged.
void TestSudokuWindow::refusedValueAlertsWithSound() {
    startUserEditGame();
    QCOMPARE(sound().fileName(), kSound);
    sound().stop();
    typeValue(0, 5);
    QVERIFY(sound().isFinished());

    typeValue(1, 5);
    QVERIFY(!sound().isFinished());
    QVERIFY(!tile(1)->hasValue());
    QVERIFY(!valueLabel(1)->isVisible());
    QCOMPARE(tile(1)->styleSheet(), kStyleEditingValue);
    QCOMPARE(m_window->m_editingAddress, 1);
    QCOMPARE(valuesShown(), 1);
    QVERIFY(m_closer->boxes.isEmpty());
}

// Crossing a candidate out and adding it back goes through the engine; the
// mark follows the engine's answer.
void TestSudokuWindow::crossingOutPencilMarks() {
    startUserEditGame();
    m_window->ui.actionViewPencilMarks->trigger();
    typeValue(0, 1);

    QTest::mouseClick(tile(80), Qt::RightButton);
    QCOMPARE(m_window->m_editingAddress, 80);
    QCOMPARE(tile(80)->styleSheet(), kStyleEditingPencilMarks);
    QTest::keyClick(tile(80), Qt::Key_3);
    QVERIFY(markLabel(80, 3)->isVisible());
    QVERIFY(!markLabel(80, 3)->isEnabled());
    QTest::keyClick(tile(80), Qt::Key_3);
    QVERIFY(markLabel(80, 3)->isEnabled());

    // With "Pencil Marks" off a right click ends editing and starts none.
    m_window->ui.actionViewPencilMarks->trigger();
    QTest::mouseClick(tile(79), Qt::RightButton);
    QCOMPARE(m_window->m_editingAddress, -1);
}

// Crossing out the last candidate of a cell is refused: the cuckoo, the
// mark's alert, and the candidate stays.
void TestSudokuWindow::refusedCrossingOutAlertsWithSound() {
    startUserEditGame();
    m_window->ui.actionViewPencilMarks->trigger();
    for (int a = 0; a < 8; ++a)
        m_window->tileValueEdited(a, a + 1);
    QCOMPARE(valuesShown(), 8);
    QVERIFY(markLabel(8, 9)->isEnabled());
    sound().stop();

    QTest::mouseClick(tile(8), Qt::RightButton);
    QTest::keyClick(tile(8), Qt::Key_9);
    QVERIFY(!sound().isFinished());
    QVERIFY(markLabel(8, 9)->isVisible());
    QVERIFY(markLabel(8, 9)->isEnabled());
    QCOMPARE(markLabel(8, 9)->styleSheet(), QStringLiteral("background-color: transparent; color: black;"));
    QVERIFY(m_closer->boxes.isEmpty());
}

// Regression: every refusal asked for the sound through a sound object of
// its own, which only the end of the playing frees; with no audio device the
// objects stayed for good, and memory grew with every refused value or mark.
void TestSudokuWindow::refusalsLeaveNoSoundBehind() {
    startUserEditGame();
    m_window->ui.actionViewPencilMarks->trigger();
    for (int a = 0; a < 8; ++a)
        m_window->tileValueEdited(a, a + 1);
    const int objects = soundObjects();

    for (int i = 0; i < 2; ++i) {
        m_window->tileValueEdited(9, 1);
        m_window->tilePotentialsEdited(8, 9);
    }
    QCOMPARE(valuesShown(), 8);
    QCOMPARE(soundObjects(), objects);
}

// Regression: the release that ends a double click was lost when the value it
// entered hid the pencil mark under the pointer, so the cell stayed in
// editing. The clicks go through the window system, as the player's do.
void TestSudokuWindow::doubleClickOnSingleCandidate() {
    startUserEditGame();
    m_window->ui.actionViewPencilMarks->trigger();
    for (int a = 0; a < 8; ++a)
        m_window->tileValueEdited(a, a + 1);

    const QPoint centre = tile(8)->mapTo(m_window, tile(8)->rect().center());
    QTest::mouseDClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(tile(8)->getValue(), 9);
    QCOMPARE(valueLabel(8)->styleSheet(), kValueStyleBlue);
    QCOMPARE(m_window->m_editingAddress, -1);
    QVERIFY(tile(8)->styleSheet() != kStyleEditingValue);
}

// The rules dialog drives the board: Apply hands over the "Selected:" list,
// a double-click applies one rule once, and what they remove shows white on
// red.
void TestSudokuWindow::rulesDialogReachesTheBoard() {
    startUserEditGame();
    m_window->ui.actionViewPencilMarks->trigger();
    PencilMarksOptions& dialog = m_window->m_pencilMarksOptions;
    auto* available = dialog.findChild<QListWidget*>(QStringLiteral("lstSrc"));
    auto* selected = dialog.findChild<QListWidget*>(QStringLiteral("lstDest"));
    const QString justDisabled = QStringLiteral("QLabel { background-color: red;  color : white; }");

    // Without rules a value crosses nothing out in its row.
    dialog.addItemToSrc(selected->item(0));
    dialog.apply();
    m_window->tileValueEdited(0, 1);
    QVERIFY(markLabel(8, 1)->isEnabled());

    QListWidgetItem* singles = available->findItems(QStringLiteral("04. Singles"), Qt::MatchExactly).value(0);
    QVERIFY(singles != nullptr);
    dialog.srcItemDoubleClicked(singles);
    QVERIFY(!markLabel(8, 1)->isEnabled());
    QCOMPARE(markLabel(8, 1)->styleSheet(), justDisabled);
    QVERIFY(dialog.getCustomRules().empty());

    // A list that is applied stands: it acts on the next value too.
    dialog.addItemToDest(singles);
    dialog.apply();
    m_window->tileValueEdited(40, 2);
    QVERIFY(!markLabel(44, 2)->isEnabled());
    QCOMPARE(markLabel(44, 2)->styleSheet(), justDisabled);
    QVERIFY(m_closer->boxes.isEmpty());
}

// "Make Move" places a value in blue; "Retract Move" takes it back; on the
// base board "Retract Move" changes nothing and shows nothing.
void TestSudokuWindow::makeAndRetractMove() {
    startUserEditGame();
    m_window->ui.actionRetractMove->trigger();
    QCOMPARE(valuesShown(), 0);

    m_window->ui.actionMakeMove->trigger();
    QCOMPARE(valuesShown(), 1);
    int placed = -1;
    for (int a = 0; a < 81; ++a)
        if (tile(a)->hasValue())
            placed = a;
    QCOMPARE(valueLabel(placed)->styleSheet(), kValueStyleBlue);

    m_window->ui.actionRetractMove->trigger();
    QCOMPARE(valuesShown(), 0);
    m_window->ui.actionRetractMove->trigger();
    QCOMPARE(valuesShown(), 0);
    QVERIFY(m_closer->boxes.isEmpty());

    // The taken-back move comes back on the next "Make Move".
    m_window->ui.actionMakeMove->trigger();
    QCOMPARE(valuesShown(), 1);
    QVERIFY(tile(placed)->hasValue());
}

// Clicks start and end editing and switch the highlighted digit; a typed
// value moves the highlight to its digit.
void TestSudokuWindow::editingAndHighlightingByClicks() {
    startUserEditGame();
    m_window->tileValueEdited(0, 5);
    m_window->tileValueEdited(13, 5);
    m_window->tileValueEdited(40, 7);

    QTest::mouseClick(tile(0), Qt::LeftButton);
    QCOMPARE(m_window->m_highlightedValue, 5);
    QCOMPARE(tile(0)->styleSheet(), kStyleHighlighted);
    QCOMPARE(tile(13)->styleSheet(), kStyleHighlighted);
    QVERIFY(tile(40)->styleSheet() != kStyleHighlighted);

    QTest::mouseClick(tile(40), Qt::LeftButton);
    QCOMPARE(m_window->m_highlightedValue, 7);
    QVERIFY(tile(0)->styleSheet() != kStyleHighlighted);
    QCOMPARE(tile(40)->styleSheet(), kStyleHighlighted);

    QTest::mouseClick(tile(40), Qt::LeftButton);
    QCOMPARE(m_window->m_highlightedValue, 0);
    QVERIFY(tile(40)->styleSheet() != kStyleHighlighted);

    QTest::mouseClick(tile(13), Qt::LeftButton);
    QCOMPARE(m_window->m_highlightedValue, 5);
    // An empty cell ends the highlight and starts editing; a second click on
    // it ends editing; a click on another empty cell moves the editing.
    QTest::mouseClick(tile(80), Qt::LeftButton);
    QCOMPARE(m_window->m_highlightedValue, 0);
    QCOMPARE(m_window->m_editingAddress, 80);
    QCOMPARE(tile(80)->styleSheet(), kStyleEditingValue);
    QTest::mouseClick(tile(80), Qt::LeftButton);
    QCOMPARE(m_window->m_editingAddress, -1);
    QVERIFY(tile(80)->styleSheet() != kStyleEditingValue);
    QTest::mouseClick(tile(79), Qt::LeftButton);
    QTest::mouseClick(tile(78), Qt::LeftButton);
    QCOMPARE(m_window->m_editingAddress, 78);
    QVERIFY(tile(79)->styleSheet() != kStyleEditingValue);

    // A value entered while 5 is highlighted (a right double-click on a
    // single candidate does that) takes the highlight to its digit.
    QTest::mouseClick(tile(0), Qt::LeftButton);
    QCOMPARE(m_window->m_highlightedValue, 5);
    m_window->tileSinglePotentialDoubleClicked(80, 3);
    QCOMPARE(tile(80)->getValue(), 3);
    QCOMPARE(m_window->m_highlightedValue, 3);
    QCOMPARE(tile(80)->styleSheet(), kStyleHighlighted);
}

// The arrow keys move the caret over empty cells only and keep its mode.
void TestSudokuWindow::caretMovesOverEmptyCells() {
    startUserEditGame();
    m_window->tileValueEdited(9, 1);
    m_window->tileValueEdited(10, 2);

    QTest::mouseClick(tile(8), Qt::LeftButton);
    QTest::keyClick(tile(8), Qt::Key_Right);
    QCOMPARE(m_window->m_editingAddress, 11);
    QCOMPARE(tile(11)->styleSheet(), kStyleEditingValue);
    QVERIFY(tile(8)->styleSheet() != kStyleEditingValue);

    QTest::mouseClick(tile(3), Qt::LeftButton);
    QTest::keyClick(tile(3), Qt::Key_Up);
    QCOMPARE(m_window->m_editingAddress, 74);

    QTest::mouseClick(tile(0), Qt::LeftButton);
    QTest::keyClick(tile(0), Qt::Key_Left);
    QCOMPARE(m_window->m_editingAddress, 0);
    QTest::keyClick(tile(0), Qt::Key_Up);
    QCOMPARE(m_window->m_editingAddress, 0);

    // Pencil-mark editing moves as pencil-mark editing, and ends when the
    // marks were switched off meanwhile.
    m_window->ui.actionViewPencilMarks->trigger();
    QTest::mouseClick(tile(77), Qt::RightButton);
    QTest::keyClick(tile(77), Qt::Key_Down);
    QCOMPARE(m_window->m_editingAddress, 6);
    QCOMPARE(tile(6)->styleSheet(), kStyleEditingPencilMarks);
    m_window->ui.actionViewPencilMarks->trigger();
    QTest::keyClick(tile(6), Qt::Key_Down);
    QCOMPARE(m_window->m_editingAddress, -1);
}

// The value that fills the board lights up the digits 1 to 9 in turn, then
// ends the highlighting and shows "Congratulations!".
void TestSudokuWindow::completingTheBoardCelebrates() {
    startUserEditGame();
    fillFromSolution(40);
    QVERIFY(m_closer->boxes.isEmpty());

    QList<int> highlighted;
    m_closer->probe = [&] {
        const int v = m_window->m_highlightedValue;
        if (v != 0 && (highlighted.isEmpty() || highlighted.last() != v))
            highlighted << v;
    };
    typeValue(40, solutionAt(40));
    m_closer->probe = nullptr;

    QCOMPARE(valuesShown(), 81);
    QCOMPARE(highlighted.mid(highlighted.indexOf(2)), (QList<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    QCOMPARE(m_window->m_highlightedValue, 0);
    QCOMPARE(m_closer->boxes.size(), 1);
    QCOMPARE(m_closer->boxes.first().icon, QMessageBox::Information);
    QCOMPARE(m_closer->boxes.first().title, QStringLiteral("Sudoku Varno"));
    QCOMPARE(m_closer->boxes.first().text, QStringLiteral("Congratulations!"));
    QCOMPARE(m_closer->boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// "Make Move" on a completed board: "No more moves can be done.", then the
// completion run and "Congratulations!" again.
void TestSudokuWindow::makeMoveOnCompletedGame() {
    m_closer->answer = QMessageBox::Yes;
    m_window->ui.actionNewGameCompleted->trigger();
    QCOMPARE(m_window->ui.txtLevel->text(), QStringLiteral("difficulty: none"));
    QCOMPARE(valuesShown(), 81);
    m_closer->boxes.clear();

    m_window->ui.actionMakeMove->trigger();
    QCOMPARE(m_closer->texts(),
             (QStringList{QStringLiteral("No more moves can be done."), QStringLiteral("Congratulations!")}));
    QCOMPARE(m_closer->boxes.first().icon, QMessageBox::Warning);
    QCOMPARE(m_closer->boxes.first().title, QStringLiteral("Sudoku Varno"));
    QCOMPARE(m_closer->boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// A board that holds no game in play (a failed generation, a cancelled Open)
// used to take the player's actions into engine operations that require a
// game in play; editing, moves and rules must now do nothing.
void TestSudokuWindow::boardWithoutGameIgnoresPlay() {
    m_window->deleteGame();
    m_window->m_board = new eng::Board(m_window);

    QTest::mouseClick(tile(40), Qt::LeftButton);
    QCOMPARE(m_window->m_editingAddress, -1);
    m_window->tileValueEdited(40, 5);
    m_window->tilePotentialsEdited(40, 5);
    m_window->tileSinglePotentialDoubleClicked(40, 5);
    m_window->ui.actionMakeMove->trigger();
    m_window->ui.actionRetractMove->trigger();
    m_window->applyPencilmarksRule(eng::rlDoubles);
    m_window->applyPencilmarksRules();
    QVERIFY(m_closer->boxes.isEmpty());

    // A new game makes the board playable again.
    startUserEditGame();
    typeValue(40, 5);
    QCOMPARE(tile(40)->getValue(), 5);
}

// A slot reached while the completion run was still on the stack started an
// engine call or replaced the board under it; such slots must return at once.
void TestSudokuWindow::noEngineCallWhileCompletionRuns() {
    startUserEditGame();
    fillFromSolution(0);
    m_window->ui.actionRetractMove->trigger();
    m_window->ui.actionRetractMove->trigger();
    const int valuesBefore = valuesShown();
    eng::Board* board = m_window->m_board;

    bool probed = false;
    m_closer->probe = [&] {
        if (probed || m_window->m_highlightedValue != 5)
            return;
        probed = true;
        m_window->makeMove();
        m_window->retractMove();
        m_window->newGameUserEdit();
    };
    m_window->gameCompleted();
    m_closer->probe = nullptr;

    QVERIFY(probed);
    QCOMPARE(m_window->m_board, board);
    QCOMPARE(valuesShown(), valuesBefore);
    QCOMPARE(m_closer->texts(), QStringList{QStringLiteral("Congratulations!")});
}

// The engine's verdicts on a game file become the two warnings.
void TestSudokuWindow::incompatibleVersionMessages() {
    m_window->onIncompatibleVersion(2, -1);
    m_window->onIncompatibleVersion(2, 3);
    QCOMPARE(m_closer->texts(),
             (QStringList{QStringLiteral("This is not a valid .sud file"),
                          QStringLiteral("Loaded file version is incompatible\n(expected version: 2 actual version: 3)")}));
    for (const BoxRecord& box : m_closer->boxes) {
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Sudoku Varno"));
    }
}

// Regression: a close asked for from the window system while the completion
// run lit up the digits was held back with the player's input, and the
// "Congratulations!" box then swallowed it: the program kept running. The
// close now comes after the message. A click and the keys of a menu and of
// an action made meanwhile still reach nothing: a key that is a shortcut
// reaches its menu or action through the shortcut map, not as a key press.
// This and the next test run last: the quit request that a close makes ends
// every later event loop of the process at once.
void TestSudokuWindow::closeDuringCompletionRunIsKept() {
    startUserEditGame();
    fillFromSolution(40);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QWindow* window = m_window->windowHandle();
    const QPointF onTile = tile(0)->mapTo(m_window, tile(0)->rect().center());

    int clicksOnTile = 0;
    EventRecorder clicks(tile(0), [&clicksOnTile](QEvent::Type type) {
        if (type == QEvent::MouseButtonPress)
            ++clicksOnTile;
    });
    QStringList reached;
    QObject watch;
    for (QAction* action : m_window->findChildren<QAction*>())
        connect(action, &QAction::triggered, &watch, [&reached, action] { reached << action->objectName(); });
    for (QMenu* menu : m_window->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, &watch, [&reached, menu] { reached << menu->objectName(); });

    const auto key = [window](QEvent::Type type, int code, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, type, code, modifiers, text);
    };
    bool asked = false;
    bool openAtMessage = false;
    m_closer->probe = [&] {
        if (!asked && m_window->m_highlightedValue == 5) {
            asked = true;
            const QPointF global = m_window->mapToGlobal(onTile.toPoint());
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, onTile, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, onTile, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
            // Alt+V opens the View menu, Ctrl+P triggers Print.
            key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
            key(QEvent::KeyPress, Qt::Key_V, Qt::AltModifier, QStringLiteral("v"));
            key(QEvent::KeyRelease, Qt::Key_V, Qt::AltModifier, QStringLiteral("v"));
            key(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
            key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
            key(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier, QStringLiteral("\x10"));
            key(QEvent::KeyRelease, Qt::Key_P, Qt::ControlModifier, QStringLiteral("\x10"));
            key(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(window);
        }
        if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr)
            openAtMessage = m_window->isVisible();
    };
    typeValue(40, solutionAt(40));
    m_closer->probe = nullptr;

    QVERIFY(asked);
    QCOMPARE(m_closer->texts(), QStringList{QStringLiteral("Congratulations!")});
    QVERIFY(openAtMessage);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(clicksOnTile, 0);
    QCOMPARE(reached.join(QLatin1Char(' ')), QString());
}

// "E&xit" closes the window and the rules dialog with it.
void TestSudokuWindow::exitClosesRulesDialog() {
    m_window->ui.actionViewPencilMarksOptions->trigger();
    QVERIFY(m_window->m_pencilMarksOptions.isVisible());
    m_window->ui.actionExit->trigger();
    QVERIFY(!m_window->isVisible());
    QVERIFY(!m_window->m_pencilMarksOptions.isVisible());
}

QTEST_MAIN(TestSudokuWindow)
#include "tst_sudokuwindow.moc"
