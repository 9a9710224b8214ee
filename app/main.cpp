// The editor program.
#include "app/Startup.h"

int main(int argc, char** argv) { return editorMain(argc, argv); }
