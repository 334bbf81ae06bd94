#include <QApplication>

#include "app/Application.h"
#include "data/ResourceSet.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    dornvale::Application application(app);
    // A damaged program has said so and ends at once, as the CLI does, with status 3.
    if (!application.Start(dornvale::ResourceSet::embedded())) return 3;
    application.ShowMainWindow();
    return app.exec();
}
