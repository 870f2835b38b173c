/*
 * Hands the command line to app::programMain() and returns its exit code.
 */
#include "Launch.h"

int main(int argc, char **argv)
{
    return app::programMain(argc, argv);
}
