/*
 * Hands the command line to runApplication() and returns its result as exit code.
 */
#include "program/application.h"

int main(int argc, char** argv)
{
    return kelvara::runApplication(argc, argv);
}
