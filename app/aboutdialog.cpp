/*
 * Builds the About box from its generated form and shows the caller's version string in its label.
 */
#include "aboutdialog.h"

#include "ui_aboutdialog.h"

AboutDialog::AboutDialog(QString version, QWidget* parent) : QDialog(parent), ui(new Ui_AboutDialog) {
    ui->setupUi(this);
    ui->lblVersion->setText(version);
}

AboutDialog::~AboutDialog() {
    delete ui;
}
