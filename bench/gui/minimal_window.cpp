// The start-up benchmark's baseline: a minimal Qt Widgets window with one
// table, which reports its first paint (see common/FirstPaint.h).
#include "common/FirstPaint.h"

#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    auto* table = new QTableWidget(1, 10, &window);
    window.setCentralWidget(table);
    window.resize(800, 640);
    FirstPaintReport report(&window, [] { return true; });
    window.show();
    return application.exec();
}
