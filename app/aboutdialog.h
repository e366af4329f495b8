#ifndef ABOUTDIALOG_H
#define ABOUTDIALOG_H

#include <QDialog>
#include <QString>

class Ui_AboutDialog;

// The modal About box: the program's title and icon, the version the caller
// passes in, and the credits. The main window creates one for each "&About",
// runs it with exec() and discards it.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QString version, QWidget* parent = nullptr);
    ~AboutDialog() override;

private:
    Ui_AboutDialog* ui;
};

#endif  // ABOUTDIALOG_H
