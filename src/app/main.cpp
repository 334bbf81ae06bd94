#include <QApplication>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "data/ResourceSet.h"

int main(int argc, char** argv) {
    // Help, version and usage errors need no window and no display.
    if (const auto status = dornvale::HandleCommandLine(argc, argv, stdout, stderr)) return *status;
    QApplication app(argc, argv);
    dornvale::Application application(app);
    // A damaged program has said so and ends at once, as the CLI does, with status 3.
    if (!application.Start(dornvale::ResourceSet::embedded())) return 3;
    application.ShowMainWindow();
    return app.exec();
}
