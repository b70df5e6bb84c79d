// The smallest Qt window to set the desktop program's start-up against: the
// main window's size (912 × 677 and the menu bar), one line of the program's
// Chinese text in the system font, nothing else. Text is part of it because
// any window of this program draws Chinese, and the font behind it is a large
// share of what a Qt program takes.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Levora个人所得税计算器 V3.01"));
    window.setFixedSize(912, 698);
    window.show();
    return app.exec();
}
