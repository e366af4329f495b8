#include "aboutdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

// The About box: the version it is given, its credits and how it closes.
class TestAboutDialog : public QObject {
    Q_OBJECT

private slots:
    void showsGivenVersion_data();
    void showsGivenVersion();
    void credits();
    void closes_data();
    void closes();
};

void TestAboutDialog::showsGivenVersion_data() {
    QTest::addColumn<QString>("version");
    QTest::newRow("the program's version") << "1.0.1";
    QTest::newRow("any other text") << "2.3";
}

// The version label shows the constructor's text, never the form's own.
void TestAboutDialog::showsGivenVersion() {
    QFETCH(QString, version);
    AboutDialog dialog(version, nullptr);
    QCOMPARE(dialog.findChild<QLabel*>("lblVersion")->text(), version);
    QCOMPARE(dialog.windowTitle(), QString("About Sudoku Varno"));
}

// The credits start with the bold heading, show both 48-pixel images in
// order, link only to https addresses and let the desktop open the links.
void TestAboutDialog::credits() {
    AboutDialog dialog("1.0.1", nullptr);
    const QLabel* credits = dialog.findChild<QLabel*>("lblCredits");
    QVERIFY(credits);
    const QString text = credits->text();

    const QRegularExpression heading(R"(^<html><head/><body><p><span style=" font-weight:600;">Credits:</span>)");
    QVERIFY2(heading.match(text).hasMatch(), qPrintable(text));
    const int cool = text.indexOf(R"(<img src=":/Sudoku/Resources/blue-about-cool-48.png"/>)");
    const int rose = text.indexOf(R"(<img src=":/Sudoku/Resources/blue-about-rose-48.png"/>)");
    QVERIFY(cool > 0);
    QVERIFY(rose > cool);
    QVERIFY2(!text.mid(cool, rose - cool).contains("<p"), "the images share one paragraph");

    const QRegularExpression link(R"(href="([^"]*)\")");
    int links = 0;
    for (auto it = link.globalMatch(text); it.hasNext(); ++links)
        QVERIFY2(it.next().captured(1).startsWith("https://"), qPrintable(text));
    QVERIFY(links > 0);

    QVERIFY(credits->openExternalLinks());
    QCOMPARE(credits->textInteractionFlags(), Qt::TextInteractionFlags(Qt::TextBrowserInteraction));
}

void TestAboutDialog::closes_data() {
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<int>("result");
    QTest::newRow("Ok") << true << int(QDialog::Accepted);
    QTest::newRow("Escape") << false << int(QDialog::Rejected);
}

// Ok and Escape both end the dialog.
void TestAboutDialog::closes() {
    QFETCH(bool, pressOk);
    QFETCH(int, result);

    AboutDialog dialog("1.0.1", nullptr);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (pressOk)
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    else
        QTest::keyClick(&dialog, Qt::Key_Escape);

    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
}

QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
