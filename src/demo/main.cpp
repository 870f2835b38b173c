#include "DemoData.h"

#include <QCoreApplication>
#include <QTextStream>

// RPQLX-demodata: creates the demo databases (see demo::runDemoTool).
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return demo::runDemoTool(app.arguments().mid(1), out, err);
}
