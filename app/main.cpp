// The editor program.
#include "shell/app/Startup.h"

int main(int argc, char** argv) { return editorMain(argc, argv); }
