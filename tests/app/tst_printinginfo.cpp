/*
 * Tests the print options dialog, one fresh dialog per test function or data row. init builds it
 * and cleanup destroys it. accessors_data names one child control, a property and a value, plus
 * the expected result of all six accessors. accessors writes that value through the meta-object
 * property system and then reads every accessor, so a wrongly wired accessor shows up in a row
 * that touched another control. levelItems inspects the level box, and the last test clicks real
 * radio buttons on a shown dialog.
 */
#include "printinginfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

// The print options: their defaults, what each accessor reports after the
// player changes one control, and the level box's items.
class TestPrintingInfo : public QObject {
    Q_OBJECT

private slots:
    // init runs before every test function and every data row, so each row starts from a dialog at
    // its defaults; with no parent, the unique_ptr alone owns it.
    void init();
    void cleanup();

    void accessors_data();
    void accessors();
    void levelItems();
    void clickingCheckedRadioKeepsIt();

private:
    // Reset in cleanup, so no state from one row leaks into the next.
    std::unique_ptr<PrintingInfo> m_dialog;
};

void TestPrintingInfo::init() {
    m_dialog = std::make_unique<PrintingInfo>(nullptr);
}

void TestPrintingInfo::cleanup() {
    m_dialog.reset();
}

void TestPrintingInfo::accessors_data() {
    // One control set through its property, then all six accessors.
    QTest::addColumn<QString>("control");
    // The property name is passed straight to QObject::setProperty, which takes the name as bytes.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("whatToPrint");
    QTest::addColumn<int>("repeatCount");
    QTest::addColumn<int>("gameLevel");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("highResolution");

    // An empty control name makes accessors skip the write, so this row checks the plain defaults:
    // what to print 0, repeat 1, level 1, preview on.
    QTest::newRow("defaults") << QString() << QByteArray() << QVariant()
                              << 0 << 1 << 1 << false << true << false;
    QTest::newRow("a new game") << "radNewGame" << QByteArray("checked") << QVariant(true)
                                << 1 << 1 << 1 << false << true << false;
    QTest::newRow("two games a page") << "radNewTwoGames" << QByteArray("checked") << QVariant(true)
                                      << 2 << 1 << 1 << false << true << false;
    QTest::newRow("four games a page") << "radNewFourGames" << QByteArray("checked") << QVariant(true)
                                       << 3 << 1 << 1 << false << true << false;
    QTest::newRow("repeat 99") << "repeatCount" << QByteArray("value") << QVariant(99)
                               << 0 << 99 << 1 << false << true << false;
    // The control clamps out-of-range values to its bounds, so a 0 written here is read back as 1
    // and 100 as 99.
    QTest::newRow("repeat 0 clamps to 1") << "repeatCount" << QByteArray("value") << QVariant(0)
                                          << 0 << 1 << 1 << false << true << false;
    QTest::newRow("repeat 100 clamps to 99") << "repeatCount" << QByteArray("value") << QVariant(100)
                                             << 0 << 99 << 1 << false << true << false;
    // Level indexes equal level numbers, since levelItems shows each item's data is its own index.
    QTest::newRow("level Completed") << "cmbGamesLevel" << QByteArray("currentIndex") << QVariant(0)
                                     << 0 << 1 << 0 << false << true << false;
    QTest::newRow("level Hard") << "cmbGamesLevel" << QByteArray("currentIndex") << QVariant(4)
                                << 0 << 1 << 4 << false << true << false;
    QTest::newRow("export as PDF") << "chkExportToPdf" << QByteArray("checked") << QVariant(true)
                                   << 0 << 1 << 1 << true << true << false;
    QTest::newRow("no preview") << "chkShowPrintPreview" << QByteArray("checked") << QVariant(false)
                                << 0 << 1 << 1 << false << false << false;
    QTest::newRow("high resolution") << "chkHighResolution" << QByteArray("checked") << QVariant(true)
                                     << 0 << 1 << 1 << false << true << true;
}

// Each accessor reads its own control, and only that one.
void TestPrintingInfo::accessors() {
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);

    if (!control.isEmpty()) {
        QWidget* widget = m_dialog->findChild<QWidget*>(control);
        QVERIFY(widget);
        // setProperty returns false when the name is no declared property (it then makes a dynamic
        // one), so a misspelt property fails here instead of passing silently.
        QVERIFY(widget->setProperty(property, value));
    }

    // The enum results are cast to int to match the int columns.
    QTEST(static_cast<int>(m_dialog->whatToPrint()), "whatToPrint");
    QTEST(m_dialog->getRepeatCount(), "repeatCount");
    QTEST(static_cast<int>(m_dialog->getGameLevel()), "gameLevel");
    QTEST(m_dialog->exportAsPdf(), "pdf");
    QTEST(m_dialog->showPrintPreview(), "preview");
    QTEST(m_dialog->useHighResolution(), "highResolution");
}

// The level box offers the five generated levels, user edit not among them,
// each carrying its level number; "Very Easy" is chosen at first.
void TestPrintingInfo::levelItems() {
    const QComboBox* levels = m_dialog->findChild<QComboBox*>("cmbGamesLevel");
    QVERIFY(levels);
    const QStringList texts = {"Completed", "Very Easy", "Easy", "Medium", "Hard"};
    QCOMPARE(levels->count(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(levels->itemText(i), texts.at(i));
        // The level number travels in Qt::UserRole, not in the item text.
        QCOMPARE(levels->itemData(i, Qt::UserRole).toInt(), i);
    }
    QCOMPARE(levels->currentIndex(), 1);
}

// The four options stay exclusive: clicking the chosen one keeps it, clicking
// another replaces it.
void TestPrintingInfo::clickingCheckedRadioKeepsIt() {
    auto* current = m_dialog->findChild<QRadioButton*>("radCurrentGame");
    auto* four = m_dialog->findChild<QRadioButton*>("radNewFourGames");
    // The dialog is shown and exposed first, so the synthetic clicks reach laid-out, visible
    // buttons.
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));

    // A click on an exclusive radio button that is already checked must not uncheck it.
    QTest::mouseClick(current, Qt::LeftButton);
    QVERIFY(current->isChecked());
    QCOMPARE(m_dialog->whatToPrint(), PrintingInfo::wtpCurrentGame);

    QTest::mouseClick(four, Qt::LeftButton);
    QVERIFY(!current->isChecked());
    QCOMPARE(m_dialog->whatToPrint(), PrintingInfo::wtpNewFourGames);
}

// QTEST_MAIN supplies main and the application object; the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestPrintingInfo)
#include "tst_printinginfo.moc"
