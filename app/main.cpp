#include "sudokuwindow.h"

#include <QApplication>

// Starts the one main window, which already holds a Medium game when it is
// first shown, and runs the event loop until the window closes. The window
// goes before the application object.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SudokuWindow window(nullptr);
    window.show();
    return app.exec();
}
