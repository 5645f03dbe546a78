// The CAD program.
#include "ui/main/UStartup.h"

int main(int argc, char** argv) { return ordax::RunOrdax(argc, argv); }
