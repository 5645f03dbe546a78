// The update helper. Applying an archive arrives with the updater; until then
// it refuses every request with a clear message and the failure exit code.
#include "update/UpdateExceptions.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const ordax::EUpdateInternalError error("This version of Vardle cannot apply updates.");
    QMessageBox::critical(nullptr, "Vardle", QString::fromStdString(error.what()));
    return 1;
}
