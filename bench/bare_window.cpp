// The floor for start-up time and memory: the least that a Qt program with a window can be.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QLabel label("Vantoscope");
    label.resize(768, 1024);
    label.show();
    return QApplication::exec();
}
