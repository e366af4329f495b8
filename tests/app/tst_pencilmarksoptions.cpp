#include "pencilmarksoptions.h"

#include "Rules.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <list>
#include <memory>

namespace {

// The dialog's state as the player sees it: its title and whether Apply is on.
const QString kClean = QStringLiteral("Pencil Marks Options");
const QString kDirty = QStringLiteral("Pencil Marks Options* [Apply enabled]");

QStringList textsOf(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// How many pixel rows the ink of `text` spans, drawn in `font` as a button
// draws its text: dark on a light ground, centred.
int inkHeight(const QString& text, const QFont& font) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 220) {
                if (top == -1)
                    top = y;
                bottom = y;
            }
    return top == -1 ? 0 : bottom - top + 1;
}

// The application's font, sized in pixels when `pixelSize` is above 0 (as
// some desktops give it), for as long as the object lives.
class FontOfApplication {
public:
    explicit FontOfApplication(int pixelSize) : m_saved(QApplication::font()) {
        if (pixelSize <= 0)
            return;
        QFont font = m_saved;
        font.setPixelSize(pixelSize);
        QApplication::setFont(font);
    }
    ~FontOfApplication() { QApplication::setFont(m_saved); }

    FontOfApplication(const FontOfApplication&) = delete;
    FontOfApplication& operator=(const FontOfApplication&) = delete;

private:
    const QFont m_saved;
};

// Collects the warnings printed while it lives.
class WarningCollector {
public:
    WarningCollector() : m_previous(qInstallMessageHandler(&collect)) { collected().clear(); }
    ~WarningCollector() { qInstallMessageHandler(m_previous); }

    WarningCollector(const WarningCollector&) = delete;
    WarningCollector& operator=(const WarningCollector&) = delete;

    QStringList warnings() const { return collected(); }

private:
    static QStringList& collected() {
        static QStringList messages;
        return messages;
    }
    static void collect(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            collected() << message;
    }

    QtMessageHandler m_previous;
};

QList<int> rulesOf(const std::list<eng::Rules>& rules) {
    QList<int> values;
    for (eng::Rules rule : rules)
        values << static_cast<int>(rule);
    return values;
}

// The eng::Rules argument a spied signal carried.
int ruleArgument(const QVariant& argument) {
    const int type = QMetaType::type("eng::Rules");
    if (type == QMetaType::UnknownType || argument.userType() != type)
        return -1;
    return static_cast<int>(*static_cast<const eng::Rules*>(argument.constData()));
}

}  // namespace

// The pencil-mark rules dialog as the player drives it: its two lists, moving
// and reordering rows, the dirty title with Apply, and the two signals.
class TestPencilMarksOptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initialRows_data();
    void initialRows();
    void startsCleanWithSinglesSelected();
    void moveSelectionToSelected();
    void moveSelectionBackAndApplyEmptyList();
    void reorder_data();
    void reorder();
    void reorderBeforeAnySelectionDoesNothing();
    void downWithoutCurrentRowMovesNothing();
    void doubleClickAppliesOneRule_data();
    void doubleClickAppliesOneRule();
    void arrowsAreLegible_data();
    void arrowsAreLegible();

private:
    QListWidget* list(const QString& name) const { return m_dialog->findChild<QListWidget*>(name); }
    QPushButton* button(const QString& name) const { return m_dialog->findChild<QPushButton*>(name); }
    QPushButton* applyButton() const {
        return m_dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Apply);
    }
    QPoint centreOf(QListWidget* lst, int row) const { return lst->visualItemRect(lst->item(row)).center(); }
    void clickRow(QListWidget* lst, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(lst->viewport(), Qt::LeftButton, modifiers, centreOf(lst, row));
    }
    QString state() const {
        return m_dialog->windowTitle() + (applyButton()->isEnabled() ? " [Apply enabled]" : "");
    }

    std::unique_ptr<PencilMarksOptions> m_dialog;
};

void TestPencilMarksOptions::initTestCase() {
    qRegisterMetaType<eng::Rules>("eng::Rules");
}

void TestPencilMarksOptions::init() {
    m_dialog = std::make_unique<PencilMarksOptions>(nullptr);
    m_dialog->show();
    QApplication::setActiveWindow(m_dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
}

void TestPencilMarksOptions::cleanup() {
    m_dialog.reset();
}

void TestPencilMarksOptions::initialRows_data() {
    QTest::addColumn<QString>("listName");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("icon");

    const QString veryEasy = ":/Sudoku/Resources/blue_very_easy.png";
    const QString hard = ":/Sudoku/Resources/blue_hard.png";
    QTest::newRow("00. Singles Row Only") << "lstSrc" << 0 << 1 << veryEasy;
    QTest::newRow("01. Singles Col Only") << "lstSrc" << 1 << 2 << veryEasy;
    QTest::newRow("02. Singles Square Only") << "lstSrc" << 2 << 4 << veryEasy;
    QTest::newRow("03. Singles Row + Col Only") << "lstSrc" << 3 << 3 << veryEasy;
    QTest::newRow("04. Singles") << "lstDest" << 0 << 7 << ":/Sudoku/Resources/blue-easy.png";
    QTest::newRow("05. Doubles") << "lstSrc" << 4 << 8 << ":/Sudoku/Resources/blue_normal.png";
    QTest::newRow("06. Triples") << "lstSrc" << 5 << 32 << hard;
    QTest::newRow("07. Quads") << "lstSrc" << 6 << 64 << hard;
    QTest::newRow("08. Transitive Doubles") << "lstSrc" << 7 << 16 << hard;
    QTest::newRow("09. Locked by Rows") << "lstSrc" << 8 << 128 << hard;
    QTest::newRow("10. Locked by Cols") << "lstSrc" << 9 << 256 << hard;
    QTest::newRow("11. Locked by Squares") << "lstSrc" << 10 << 512 << hard;
    QTest::newRow("12. Hidden Singles") << "lstSrc" << 11 << 1024 << hard;
    QTest::newRow("13. Hidden Doubles") << "lstSrc" << 12 << 2048 << hard;
    QTest::newRow("14. Hidden Triples") << "lstSrc" << 13 << 4096 << hard;
    QTest::newRow("15. Hidden Quads") << "lstSrc" << 14 << 8192 << hard;
}

// Every rule starts in its list at its row, with its text, rule value and icon.
void TestPencilMarksOptions::initialRows() {
    QFETCH(QString, listName);
    QFETCH(int, row);
    QFETCH(int, rule);
    QFETCH(QString, icon);

    const QListWidgetItem* item = list(listName)->item(row);
    QVERIFY(item);
    QCOMPARE(item->text(), QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(item->data(Qt::UserRole).toInt(), rule);

    // An icon keeps no file name, so compare its pixels with the resource's.
    if (!QFile::exists(icon))
        QSKIP("the resource collection does not hold the rule icons");
    QVERIFY(!item->icon().isNull());
    const QSize size(24, 24);
    QCOMPARE(item->icon().pixmap(size).toImage(), QIcon(icon).pixmap(size).toImage());
}

// A fresh dialog offers fifteen rules, selects only "04. Singles" and is clean.
void TestPencilMarksOptions::startsCleanWithSinglesSelected() {
    QCOMPARE(list("lstSrc")->count(), 15);
    QCOMPARE(list("lstDest")->count(), 1);
    QCOMPARE(rulesOf(m_dialog->getCustomRules()), QList<int>({eng::rlSingles}));
    QCOMPARE(state(), kClean);
}

// ">>" appends the selected rows to "Selected:" in the order the list reports
// them and makes the dialog dirty; with nothing selected it does nothing.
void TestPencilMarksOptions::moveSelectionToSelected() {
    QListWidget* src = list("lstSrc");
    QListWidget* dst = list("lstDest");

    QTest::mouseClick(button("btnToDst"), Qt::LeftButton);
    QCOMPARE(src->count(), 15);
    QCOMPARE(state(), kClean);

    clickRow(src, 11);                       // "12. Hidden Singles"
    clickRow(src, 4, Qt::ControlModifier);   // "05. Doubles"
    clickRow(src, 8, Qt::ControlModifier);   // "09. Locked by Rows"
    QStringList chosen;
    for (const QListWidgetItem* item : src->selectedItems())
        chosen << item->text();
    QCOMPARE(chosen.size(), 3);

    QTest::mouseClick(button("btnToDst"), Qt::LeftButton);

    QCOMPARE(textsOf(dst), QStringList("04. Singles") + chosen);
    QCOMPARE(src->count(), 12);
    for (const QString& text : chosen)
        QVERIFY(!textsOf(src).contains(text));
    QCOMPARE(state(), kDirty);
    QCOMPARE(m_dialog->getCustomRules().size(), std::size_t(4));
}

// "<<" appends to the end of "Available:"; an emptied "Selected:" list can
// still be applied, which yields no rules and makes the dialog clean.
void TestPencilMarksOptions::moveSelectionBackAndApplyEmptyList() {
    QListWidget* src = list("lstSrc");
    QListWidget* dst = list("lstDest");
    QSignalSpy applied(m_dialog.get(), SIGNAL(applyRules()));

    clickRow(dst, 0);
    QTest::mouseClick(button("btnToSrc"), Qt::LeftButton);

    QCOMPARE(dst->count(), 0);
    QCOMPARE(src->count(), 16);
    QCOMPARE(src->item(15)->text(), QString("04. Singles"));
    QCOMPARE(state(), kDirty);
    QVERIFY(m_dialog->getCustomRules().empty());

    QTest::mouseClick(applyButton(), Qt::LeftButton);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(state(), kClean);
    QVERIFY(m_dialog->getCustomRules().empty());
}

void TestPencilMarksOptions::reorder_data() {
    QTest::addColumn<QString>("listName");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<bool>("dirty");

    // "Selected:" holds "04. Singles", "12. Hidden Singles"; "Available:" 14 rows.
    QTest::newRow("Selected: up from bottom") << "lstDest" << 1 << "btnUp" << 0 << true;
    QTest::newRow("Selected: down from top") << "lstDest" << 0 << "btnDown" << 1 << true;
    QTest::newRow("Selected: up at top") << "lstDest" << 0 << "btnUp" << 0 << false;
    QTest::newRow("Selected: down at bottom") << "lstDest" << 1 << "btnDown" << 1 << false;
    QTest::newRow("Available: down stays clean") << "lstSrc" << 0 << "btnDown" << 1 << false;
    QTest::newRow("Available: up stays clean") << "lstSrc" << 5 << "btnUp" << 4 << false;
    QTest::newRow("Available: up at top") << "lstSrc" << 0 << "btnUp" << 0 << false;
    QTest::newRow("Available: down at bottom") << "lstSrc" << 13 << "btnDown" << 13 << false;
}

// "˄" and "˅" move the clicked row within its list, keep it current and
// selected, give the list the focus, and dirty the dialog only for a move
// within "Selected:"; at the edges nothing moves.
void TestPencilMarksOptions::reorder() {
    QFETCH(QString, listName);
    QFETCH(int, row);
    QFETCH(QString, buttonName);
    QFETCH(int, expectedRow);
    QFETCH(bool, dirty);

    m_dialog->addItemToDest(list("lstSrc")->item(11));  // "12. Hidden Singles"
    m_dialog->apply();
    QListWidget* lst = list(listName);
    const QStringList before = textsOf(lst);

    clickRow(lst, row);
    QTest::mouseClick(button(buttonName), Qt::LeftButton);

    QStringList expected = before;
    expected.move(row, expectedRow);
    QCOMPARE(textsOf(lst), expected);
    QCOMPARE(lst->currentRow(), expectedRow);
    QVERIFY(lst->item(expectedRow)->isSelected());
    QVERIFY(lst->hasFocus());
    QCOMPARE(state(), dirty ? kDirty : kClean);
    if (listName == "lstDest") {
        const QList<int> rules = expected.first() == "04. Singles"
                                     ? QList<int>({eng::rlSingles, eng::rlHiddenSingles})
                                     : QList<int>({eng::rlHiddenSingles, eng::rlSingles});
        QCOMPARE(rulesOf(m_dialog->getCustomRules()), rules);
    }
}

// Before the player has touched either list the arrows have nothing to act on.
void TestPencilMarksOptions::reorderBeforeAnySelectionDoesNothing() {
    QTest::mouseClick(button("btnUp"), Qt::LeftButton);
    QTest::mouseClick(button("btnDown"), Qt::LeftButton);
    QCOMPARE(list("lstSrc")->item(0)->text(), QString("00. Singles Row Only"));
    QCOMPARE(state(), kClean);
}

// Regression: "˅" in a list that has rows but no current row took the item of
// row -1, a null pointer, and crashed selecting it.
void TestPencilMarksOptions::downWithoutCurrentRowMovesNothing() {
    QListWidget* src = list("lstSrc");
    clickRow(src, 0);
    src->setCurrentItem(nullptr);
    QCOMPARE(src->currentRow(), -1);
    const QStringList before = textsOf(src);

    QTest::mouseClick(button("btnDown"), Qt::LeftButton);

    QCOMPARE(textsOf(src), before);
    QCOMPARE(state(), kClean);
}

void TestPencilMarksOptions::doubleClickAppliesOneRule_data() {
    QTest::addColumn<QString>("listName");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rule");

    QTest::newRow("05. Doubles in Available:") << "lstSrc" << 4 << 8;
    QTest::newRow("04. Singles in Selected:") << "lstDest" << 0 << 7;
}

// A double-click asks for that one rule once and leaves the lists and the
// dirty state as they were.
void TestPencilMarksOptions::doubleClickAppliesOneRule() {
    QFETCH(QString, listName);
    QFETCH(int, row);
    QFETCH(int, rule);

    QSignalSpy spy(m_dialog.get(), SIGNAL(applyRule(eng::Rules)));
    QSignalSpy applied(m_dialog.get(), SIGNAL(applyRules()));
    QListWidget* lst = list(listName);
    const QStringList before = textsOf(lst);

    QTest::mousePress(lst->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(lst, row));
    QTest::mouseRelease(lst->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(lst, row));
    QTest::mouseDClick(lst->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(lst, row));

    QCOMPARE(spy.count(), 1);
    QCOMPARE(ruleArgument(spy.at(0).at(0)), rule);
    QCOMPARE(applied.count(), 0);
    QCOMPARE(textsOf(lst), before);
    QCOMPARE(state(), kClean);
}

void TestPencilMarksOptions::arrowsAreLegible_data() {
    QTest::addColumn<int>("pixelSize");

    QTest::newRow("font sized in points") << 0;
    QTest::newRow("font sized in pixels") << 13;
}

// Regression: the up and down arrows, modifier letters, were drawn about 4
// pixels tall and could hardly be seen; with a font sized in pixels they
// stayed so, after a warning of a point size below zero. They keep their
// characters, stand nearly as tall as the ">>" beside them, and sit in the
// middle of their buttons, not in the top third.
void TestPencilMarksOptions::arrowsAreLegible() {
    QFETCH(int, pixelSize);
    const FontOfApplication font(pixelSize);
    std::unique_ptr<PencilMarksOptions> dialog;
    {
        const WarningCollector collector;
        dialog = std::make_unique<PencilMarksOptions>(nullptr);
        QCOMPARE(collector.warnings(), QStringList());
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    auto* toDst = dialog->findChild<QPushButton*>("btnToDst");
    const int neighbour = inkHeight(toDst->text(), toDst->font());
    QVERIFY(neighbour > 0);
    for (const char* name : {"btnUp", "btnDown"}) {
        auto* arrow = dialog->findChild<QPushButton*>(name);
        QCOMPARE(arrow->text(), QString::fromUtf8(qstrcmp(name, "btnUp") == 0 ? "\u02C4" : "\u02C5"));
        const int dialogPixels = QFontInfo(dialog->font()).pixelSize();
        const int arrowPixels = QFontInfo(arrow->font()).pixelSize();
        QVERIFY2(qAbs(arrowPixels - 2 * dialogPixels) <= 1,
                 qPrintable(QStringLiteral("%1: %2 px, dialog: %3 px").arg(name).arg(arrowPixels).arg(dialogPixels)));
        const int height = inkHeight(arrow->text(), arrow->font());
        QVERIFY2(height * 4 >= neighbour * 3,
                 qPrintable(QStringLiteral("%1: %2 px, \">>\": %3 px").arg(name).arg(height).arg(neighbour)));

        // Where the ink lies in the button as drawn, its bevel left out.
        const QImage drawn = arrow->grab().toImage();
        const QRect inside = drawn.rect().adjusted(3, 3, -3, -3);
        QList<int> rows;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (qGray(drawn.pixel(x, y)) < 100) {
                    rows << y;
                    break;
                }
        QVERIFY(!rows.isEmpty());
        const qreal inkMiddle = (rows.first() + rows.last()) / 2.0;
        const qreal buttonMiddle = (drawn.height() - 1) / 2.0;
        QVERIFY2(qAbs(inkMiddle - buttonMiddle) <= qMax(2.0, drawn.height() / 10.0),
                 qPrintable(QStringLiteral("%1: ink rows %2..%3 in a button %4 px high")
                                .arg(name).arg(rows.first()).arg(rows.last()).arg(drawn.height())));
    }
}

QTEST_MAIN(TestPencilMarksOptions)
#include "tst_pencilmarksoptions.moc"
