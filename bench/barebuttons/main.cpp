// The floor of the whole-process button jobs: a bare Qt program that makes N tool buttons in a
// main window, shows it once and quits, as the demo host does with a record of N buttons.
#include <QApplication>
#include <QGridLayout>
#include <QMainWindow>
#include <QTimer>
#include <QToolButton>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int count = arguments.size() > 1 ? arguments.last().toInt() : 0;
    QMainWindow window;
    auto *central = new QWidget(&window);
    auto *layout = new QGridLayout(central);
    for (int i = 0; i < count; ++i) {
        auto *button = new QToolButton(central);
        button->setText(QStringLiteral("App %1").arg(i));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        layout->addWidget(button, i % 2, i / 2);
    }
    window.setCentralWidget(central);
    window.show();
    QTimer::singleShot(0, &app, [&window] {
        window.repaint();
        QCoreApplication::quit();
    });
    return app.exec();
}
